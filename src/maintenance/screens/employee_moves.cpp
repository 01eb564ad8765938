// Moving employees between installations: by the export and import of files, or by a direct transfer.

#include "maintenance/rules/employee_exchange.h"
#include "maintenance/rules/employee_transfer.h"
#include "maintenance/screens/path_fields.h"
#include "maintenance/screens/screens.h"
#include "masters/rules/options.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/printer.h"
#include "runtime/ui/progress.h"

namespace semox::maintenance {

namespace {

const QString repeatWarning = "<請儘量避免重覆傳輸>";
const QString transferCaption = "員工基本資料傳輸";
const QString noSource = "s請輸入資料來源之路徑";

// The name "changed" is shared with selectionOn, fileNames and followingSource, which find the two
// dates by it.
Range changeDates()
{
    return dateRange("異動日期 從", "changed");
}

// Any text will do, so there is no picker.
Range employeeCodes()
{
    const auto box = [](const QString& caption, const QString& name) {
        return text(caption, name).like("SALES", "salesno");
    };
    return Range{box("員工代號 從", Range::beginning("codes")), box("至", Range::end("codes"))}
        .both([](Input& end) { end.traits().rangeEnd = true; })
        .spanning("SALES", "salesno");
}

// The choice of all types comes after the listed ones, and its number has to be
// EmployeeSelection::everySalaryType, which is 5. A type added to salaryTypes would move it.
Input salaryType()
{
    return options("計薪方式", "salarytype", masters::salaryTypes + QStringList("全部")).initially(1);
}

// Export and transfer both read their choice here, so both dialogs must use the field names
// "changed", "codes" and "salarytype".
EmployeeSelection selectionOn(Screen& screen)
{
    return {screen.period("changed"), screen.codeRange("codes"), screen.value("salarytype").integer()};
}

Item fileNames()
{
    std::vector<Item> names;
    for (int table = 0; table < employeeTables.size(); ++table) {
        // The name is computed from the end date on the screen, so it cannot be fixed when the
        // dialog is built. `table` is captured by value because the loop is over by the time this
        // is called.
        const auto name = [table](Screen& screen, const Record&) {
            return exchangeFileName(table, screen.period("changed").to, screen.flags().dateFormat());
        };
        // The captions stand in the order of employeeTables: index 1 is SAITEM, whose rows are the
        // pay items.
        const QString holds = QStringList{"主檔", "薪資項目", "工作經歷", "家庭背景", "教育訓練"}[table];
        names.push_back(Row{shown({}, name).shownWidth(16), label(holds)});
    }
    return Group{"匯出檔名", Form(names)};
}

void runExport(Screen& screen)
{
    const QString folder = pathIn(screen, "folder");
    if (folder.isEmpty())
        throw Refusal("s請輸入資料輸出之路徑");
    // The files are written in either case. The list names the data that they could not hold in
    // full, and only decides which message follows.
    const QStringList altered = exportEmployees(screen.store(), selectionOn(screen),
                                                {folder, screen.flags().dateFormat(), session().today()},
                                                watched("員工資料匯出中,請稍後!"));
    msgbox(altered.isEmpty() ? "S匯出成功!"
                             : "W已匯出,但檔案無法完整存放下列資料,請於匯入後補正\n"
                               "(Big5 以外的字改為問號,放不下的小數已捨去)\n" +
                                   altered.join('\n'));
}

Dialog salesout()
{
    return {
        .caption = "員工基本資料匯出",
        .modal = true,
        .body = Column{Form{changeDates().spanning("SALES", "datadate"), employeeCodes(), salaryType(),
                            pathField("匯出路徑", "folder", "data")},
                       fileNames(), label(repeatWarning)},
        .confirm = runExport,
    };
}

void runImport(Screen& screen)
{
    // A store failure becomes a refusal that carries its text; other exceptions pass through
    // unchanged. The success message is reached only when the import has returned.
    try {
        importEmployees(screen.store(), pathIn(screen, "file"), watched("員工資料匯入中,請稍後!"));
    } catch (const StoreFailure& failure) {
        throw Refusal("S存檔不成功,請重存!\n" + failure.message());
    }
    msgbox("S匯入存檔成功!");
}

Dialog salesin()
{
    const auto choose = [] {
        return chooseFileToOpen("請選擇欲匯入之資料檔", "資料表 (*.DBF)", "開啟",
                                session().installation().path("data"));
    };
    return {
        .caption = "員工資料匯入處理系統",
        .body =
            Column{Form{Row{pathField("匯入檔案路徑及名稱", "file", "data"), browseButton("file", choose)}},
                   label("(請分批匯入各明細檔)")},
        .confirm = runImport,
    };
}

// Notes which range the cursor is in, and says whether it has just come from elsewhere.
bool arrivesAt(Screen& screen, const QString& range)
{
    // The old note must be compared before it is overwritten. Going from the first to the second
    // box of "codes" finds "codes" already noted, and is no arrival.
    const bool arrives = screen.value("rangeInUse") != range;
    screen.set("rangeInUse", range);
    return arrives;
}

// Entering such a field clears the note. Without that, a clerk who went from the codes to the
// source, changed it and came back would find "codes" still noted, and the limits of the old
// source would stay.
Input outsideRanges(Input input)
{
    return input.onEnter([](Screen& screen, Record&) { arrivesAt(screen, {}); });
}

// Coming into the range fills it from the source. A source that cannot be read is told of on confirming.
template <typename Span>
Range followingSource(Range range, const QString& name, Span (TransferSource::*span)())
{
    // Both boxes of the range get this handler, but only the first one entered fills them, so a
    // limit typed in one box survives the step to the other. The captures are copies because the
    // handler outlives this function.
    const auto fill = [=](Screen& screen, Record& fields) {
        if (!arrivesAt(screen, name))
            return;
        // The range is already noted as entered, so after a failed read the fields keep what they
        // had, and no new attempt is made until the cursor has been elsewhere.
        try {
            TransferSource source(pathIn(screen, "source"));
            // `span` is either changeDates or codes; a Period and a CodeRange both unpack into a
            // first and a last value.
            const auto [from, to] = (source.*span)();
            fields.set({{Range::beginning(name), from}, {Range::end(name), to}});
        } catch (const Failure&) {
        }
    };
    return range.both([&](Input& box) { box.onEnter(fill); });
}

// Checks the input before the source is opened, then reads the selection and hands it to the
// preview. Nothing is written to this installation's store here.
void startTransfer(Screen& screen)
{
    const QString folder = pathIn(screen, "source");
    const Value structure = screen.value("structure");
    if (folder.isEmpty())
        throw Refusal(noSource);
    // The structure is needed only when the pay items are rebuilt from it; otherwise a blank one
    // is let through.
    if (structure.isEmpty() && TransferOptions(screen.flags()).rebuildsPayItems())
        throw Refusal("s請輸入薪資結構代號,以便更新[薪資項目]");
    // The source lives only for this statement, so the preview works on the rows read here and
    // does not go back to the folder.
    EmployeeRows selected = TransferSource(folder).select(selectionOn(screen), session().catalogue(),
                                                          watched("員工資料讀取中,請稍後!"));
    // The preview edits a copy of the employees, and takes the selection itself from here.
    for (auto& [table, rows] : selected)
        screen.table(table) = std::move(rows);
    // The rows come from the screen's table because `selected` has been moved from. This screen
    // must keep its tables while the preview is open, since the preview reads them on applying.
    screen.open("saltranf", {.start = structure, .rows = screen.table("SALES")});
}

Dialog saltran()
{
    // This only reminds; the clerk can still move on, and startTransfer refuses a blank source.
    const auto remindOfSource = [](Screen&, Record& fields) {
        if (fields.isEmpty("source"))
            msgbox(noSource);
    };
    const auto firstStructure = [](Screen& screen, const Record&) {
        return screen.store().from("PAYEX").lowest("tradeno");
    };
    // Each field here either follows the source or is wrapped in outsideRanges. A new one without
    // the wrapper would leave the last range noted, and coming back from it would not refill that
    // range.
    const Form fields{
        outsideRanges(pathField("資料來源", "source", "data").onLeave(remindOfSource)),
        followingSource(changeDates().today(), "changed", &TransferSource::changeDates),
        followingSource(employeeCodes(), "codes", &TransferSource::codes),
        outsideRanges(salaryType()),
        outsideRanges(
            code("薪資結構代號", "structure", "seekpayex").showing("struname").initially(firstStructure)),
    };
    // rangeInUse has no box on the screen, so it is kept from the opening on for the handlers that
    // read and set it.
    return {
        .caption = transferCaption,
        .modal = true,
        .body = Column{fields, label(repeatWarning)},
        .onOpen = [](Screen& screen) { screen.keep(Field::text("rangeInUse")); },
        .confirm = startTransfer,
    };
}

// Lets the clerk correct the employees before they are written. The edits stay in this window's
// own SALES table while the opener holds the selection as it was read; applyTransfer needs both to
// tell which codes were changed.
class TransferPreview : public Screen {
public:
    explicit TransferPreview(const Opening& opening) : Screen({transferCaption}, opening)
    {
        if (opening.rows)
            table("SALES") = *opening.rows;
        // The structure column is the same in all rows, since it is read from the opening and not
        // from the row.
        addBody(Lines{
            "SALES",
            {{"異動日期", "datadate"},
             {"員工代號", "salesno"},
             {"員工姓名", "salesname"},
             {"身份證字號", "idno"},
             {"到職日", "startdate"},
             {"勞保保額", "laboinsu"},
             {"健保保額", "healinsu"},
             {"底薪", "salaryb"},
             shown("結構代號", [this](Screen&, const Record&) { return structure(); }).shownWidth(10)}});
        addFooter({}, Row{Command{"傳 輸", [this](Screen&) { apply(); }, look::Icon::Import},
                          Command{{}, [this](Screen&) { print(); }, look::Icon::Print, "列印"}, stretch()});
    }

    Report list() { return transferList(table(), structure()); }

private:
    QString structure() const { return opening().start.text(); }

    // A refusal leaves the window open, so that the rows can be corrected.
    void apply()
    {
        // Opened without an opener, the window serves as its own holder.
        Screen& holder = opening().opener ? *opening().opener : *this;
        // The lists are copied from the holder and not moved, so that after a refusal the next
        // attempt finds the selection whole.
        EmployeeRows selected;
        for (const QString& name : employeeTables)
            selected[name] = holder.table(name);
        // Only a store failure is caught, and the window then closes as it does after success. A
        // refusal passes by finish(), which is what keeps the window open.
        try {
            applyTransfer(store(), flags(), std::move(selected), table(), structure(),
                          watched("員工資料傳輸中,請稍後!"));
            msgbox("S資料傳輸成功");
        } catch (const StoreFailure& failure) {
            msgbox("S資料傳輸不成功,請重新傳輸!\n" + failure.message());
        }
        finish();
    }

    void print()
    {
        grid().goTo(0);
        getPrn();
        // Unless the option asks for printing at once, the list goes to the preview and no printer
        // is asked for. Otherwise the chosen printer becomes the current one, and a cancelled
        // choice prints nothing.
        if (!TransferOptions(flags()).printsListAtOnce())
            return xReport2({OutputMode::Preview}, list());
        if (const auto printer = askPrinter()) {
            setCurrentPrinter(*printer);
            xReport2({OutputMode::Printer}, list());
        }
    }
};

} // namespace

void registerEmployeeMoves(Registry& screens)
{
    screens.add("salesout", salesout);
    screens.add("salesin", salesin);
    screens.add("saltran", saltran);
    // The example passes what startTransfer would: a structure as the start, and employees as the
    // rows, here taken from the store itself.
    screens.add("saltranf", [](const Opening& opening) { return std::make_unique<TransferPreview>(opening); })
        .example([](Store& store) {
            return Opening{.start = store.from("PAYEX").lowest("tradeno"),
                           .rows = store.from("SALES").rows()};
        })
        .printing([](Screen& screen) { return screen.as<TransferPreview>().list(); });
}

} // namespace semox::maintenance
