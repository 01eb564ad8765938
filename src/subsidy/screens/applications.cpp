// The entry screen of the three kinds of application, with its dialogs and its print screen.

#include "subsidy/rules/application.h"
#include "subsidy/rules/application_roster.h"
#include "subsidy/rules/claims.h"
#include "subsidy/screens/fields.h"
#include "subsidy/screens/line_tools.h"
#include "subsidy/screens/screens.h"

namespace semox::subsidy {

namespace {

using Kind = ApplicationKind;

// The name serves as both the stored value and the shown text, so sdskind holds a level's name and
// not a code.
Choices schoolLevels(Screen& screen)
{
    Choices levels;
    for (const Record& level : screen.store().from("SCHD_V").rows())
        levels.push_back({level["schname"], level.text("schname")});
    return levels;
}

std::vector<Input> columnsOf(Kind kind)
{
    // The warning only informs: the line keeps what was entered. The kind is captured by value
    // because the hook outlives this call.
    const auto warnOfClaim = [kind](Screen& screen, Record& line) {
        if (const auto warning = claimWarning(screen.store(), documentOn(screen), kind, line))
            msgbox(*warning);
    };
    const Input applied = amount("金額", "saleprice").shownWidth(narrowAmountWidth());
    const Input remark = text("備註", "rem");
    // The claim is checked on leaving the field that identifies the person: the child's identity
    // number here, the relative's name below. General applications have no such check.
    if (kind == Kind::Scholarship)
        return {text("子女姓名", "sdname").shownWidth(8),
                text("子女身份證號", "sdidno").onLeave(warnOfClaim),
                text("就讀學校", "sdschool").shownWidth(10),
                suggested("校別", "sdskind", schoolLevels).shownWidth(7),
                text("年級", "sdyear").shownWidth(6),
                applied,
                remark};
    if (kind == Kind::ElderRelative)
        return {text("稱謂", "famp").shownWidth(5),
                text("姓名", "famname").shownWidth(8).onLeave(warnOfClaim),
                number("年齡", "famage").shownWidth(3), applied, remark};
    // The effective date and file number exist only for this kind; the withFiles tick of the print
    // screen belongs to them.
    return {applied, remark, {"生效日期", "okdate"}, {"檔案編號", "fileno"}};
}

Lines linesOf(Kind kind)
{
    Lines lines = employeeLines(applicationShape(kind).lists.front(), columnsOf(kind));
    // The capture copies the hook from employeeLines before the assignment replaces it. Calling
    // lines.onNewLine from inside the new hook would not reach the old one. A new line thus gets
    // its nothingPaid values first and then its identity.
    lines.onNewLine = [identify = lines.onNewLine](Screen& screen, Record& line) {
        identify(screen, line.set(nothingPaid));
    };
    return lines;
}

Row toolsOf(Kind kind)
{
    const auto import = [kind](Screen& screen) {
        // Runs before the dialog opens, so a header that it refuses stops the import before a file
        // is chosen.
        requireClaimTerms(screen.record(), kind);
        const bool imported = screen.open(nameFor(kind, "seapplyin%1")).has_value();
        screen.refresh();
        // Imported lines are put into the document directly and do not pass the leave hooks of the
        // grid, so the whole list is checked for claims afterwards. Nothing is checked if the
        // dialog gave no result.
        const auto warning =
            imported ? claimListWarning(screen.store(), documentOn(screen), kind) : std::nullopt;
        if (warning)
            msgbox(*warning);
        reviewLines(screen, imported);
    };
    // The figure is an amount here, and no decimals are passed along, unlike the fill of
    // allocations.
    const auto fill = [](Screen& screen) {
        if (const auto chosen = askFill(screen, "getsalesall"))
            fillApplication(documentOn(screen), chosen->employees, chosen->figure);
    };
    // The target document comes before the source, the reverse of copyAllocation.
    const auto copy = [kind](Screen& screen) {
        if (const auto source = askSource(screen, nameFor(kind, "seapplycopy%1")))
            copyApplication(screen.store(), documentOn(screen), *source);
    };
    return lineTools(import, fill, copy);
}

void findLine(Screen& screen)
{
    // The grid's current rows are handed over, so lines not yet saved can be found too. Leaving
    // the dialog without an answer gives 0, which counts as empty, and the grid does not move.
    const Value number = screen.open("seapplyisfmt", {.rows = screen.table()}).value_or(0);
    if (!number.isEmpty())
        screen.grid().goTo(std::max(screen.table().find("line_no", number), 0));
}

Form headerOf(Kind kind)
{
    // Collected in a vector because the scholarship row has to go between these and the remark,
    // which stays last for every kind.
    std::vector<Item> rows{
        Row{mainKey("申請單號", "tradeno", nameFor(kind, "seekseapply%1")),
            date("申請日期", "tradedate").todayWhenEmpty()},
        Row{itemProposingTitle(), lookedUp("科目名稱", "seitemno", itemName).stretching()},
        Row{text("報表名稱", "serptname").stretching()},
        Row{code("申請人員", "appuser", "seeksales").showing("salesname"),
            code("經辦人員", "wkuser", "seeksesales").showing("salesname"),
            date("有效日期", "efdate").todayWhenEmpty()},
    };
    if (kind == Kind::Scholarship)
        rows.push_back(Row{text("年　　度", "yearno").hint("(輸入格式:如0098)"),
                           options({}, "ytype", {"上半年", "下半年"})});
    rows.push_back(memo("備註說明", "remark").lines(2));
    return Form(rows);
}

// Puts header, tools and lines together for one kind. Query, browse and print windows are referred
// to by names built from the kind, so they must agree with the names registered here and in
// registerApplicationSearch. Saving receives the kind too, since the document is passed without
// it.
EntryScreen entryScreenOf(Kind kind)
{
    return {
        .caption = textFor(kind, {"獎學金建立管理系統", "高親補助金申請建立系統", "一般補助金申請建立系統"}),
        .document = applicationShape(kind),
        .counter = counters::application,
        .body =
            Column{
                headerOf(kind),
                Row{toolsOf(kind),
                    Command{.action = findLine,
                            .icon = look::Icon::Query,
                            .tip = "速查明細資料",
                            .onlyWhileEditing = true},
                    stretch(), lineTotals()},
                linesOf(kind),
            },
        .query = nameFor(kind, "seapplysfmt%1"),
        .browse = nameFor(kind, "lookseapplybrs%1"),
        .print = nameFor(kind, "pseapply%1"),
        .onNew = [](EntryWindow& screen) { screen.set("tradedate", session().today()); },
        .write =
            [kind](EntryWindow& screen, Document& application) {
                saveApplication(screen.store(), application, kind, screen.flags().amountDecimals());
            },
    };
}

Dialog getsalesall()
{
    return fillDialog(number("金        額", "figure").decimals(2).hint("(四捨五入至整數)"));
}

Dialog copyDialogOf(Kind kind)
{
    return copyDialog(textFor(kind, {"獎助學金拷貝視窗", "高親補助學金拷貝視窗", "一般補助學金拷貝視窗"}),
                      "申請單號", nameFor(kind, "seekseapply%1"));
}

Dialog importDialogOf(Kind kind)
{
    // The dialog supplies just a document and a path, so the kind is bound here.
    return importDialog(textFor(kind, {"獎助學金資料匯入", "高親補助金資料匯入", "一般補助金資料匯入"}),
                        [kind](Document& application, const QString& path) {
                            return importApplication(application, kind, path);
                        });
}

// The file layout comes first: a general application with both ticks set prints with rpseapply31,
// whatever name was typed. The kind is tested before withFiles because the other kinds' forms have
// no such field.
QString chosenLayout(const Record& fields, Kind kind)
{
    if (kind == Kind::General && fields.logical("withFiles"))
        return "rpseapply31";
    // A typed name counts only while 自訂格式 is ticked and something besides spaces is left of it;
    // otherwise the kind's standard layout is used.
    const QString typed = fields.text("filename").trimmed();
    return fields.logical("custom") && !typed.isEmpty() ? typed : nameFor(kind, "rpseapply%1");
}

PrintScreen printScreenOf(Kind kind, const Opening& opening)
{
    // The file name starts as the standard layout, so ticking 自訂格式 alone changes nothing in the
    // print until the name is edited. Hiding the field does not cancel its text, which is why
    // chosenLayout looks at the tick as well.
    std::vector<Item> rows{
        text("申請單號", "tradeno").like("SEAPPLY", "tradeno").initially(opening.start).readOnly(),
        Row{tick("自訂格式", "custom"),
            text("檔名", "filename")
                .initially(nameFor(kind, "rpseapply%1"))
                .visibleIf([](Screen&, const Record& fields) { return fields.logical("custom"); })},
    };
    if (kind == Kind::General)
        rows.push_back(tick("列生效日期及檔案編號", "withFiles"));
    return {
        .caption = textFor(kind, {"獎助學金清冊列印", "高親補助金申請清冊列印", "一般補助金申請清冊列印"}),
        .body = Form(rows),
        .run =
            [kind](Screen& screen, const Output& output) {
                output(applicationRoster(screen.store(), screen.value("tradeno").text(),
                                         chosenLayout(screen.record(), kind)));
            },
    };
}

} // namespace

void registerApplications(Registry& screens)
{
    // Registered once, outside the loop, since the fill of every kind opens the same dialog.
    screens.add("getsalesall", getsalesall);
    for (const Kind kind : applicationKinds) {
        screens.add(nameFor(kind, "seapply%1"), [kind] { return entryScreenOf(kind); });
        screens.add(nameFor(kind, "seapplycopy%1"), [kind] { return copyDialogOf(kind); });
        screens.add(nameFor(kind, "seapplyin%1"), [kind] { return importDialogOf(kind); });
        screens
            .add(nameFor(kind, "pseapply%1"),
                 [kind](const Opening& opening) { return printScreenOf(kind, opening); })
            .exampleFrom(applicationShape(kind).master);
    }
}

} // namespace semox::subsidy
