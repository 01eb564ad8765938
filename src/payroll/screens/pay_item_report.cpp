// The print screen of the employees' pay items.

#include "payroll/rules/pay_item_report.h"
#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// columnEntry indexes this list by column, so it needs at least payColumnCount captions.
const QStringList columnCaptions{"1.科目一", "2.科目二", "3.科目三", "4.科目四", "5.科目五",
                                 "6.科目六", "7.科目七", "8.科目八", "9.科目九", "10科目十"};

// Columns count from 0 in the code and from 1 in the field names: column 0 has "code1", column 9
// has "name10".
QString fieldOf(const char* stem, int column)
{
    return stem + QString::number(column + 1);
}

// A wrong code is warned of, and stays.
Item columnEntry(int column)
{
    // Tells a typed code from one picked in the list, since the report treats the two differently:
    // typing sets the flag to false, picking sets it to true.
    const auto notePick = [column](bool picked) {
        return [=](Screen&, Record& fields) { fields.set(fieldOf("picked", column), picked); };
    };
    const auto showName = [column](Screen& screen, Record& fields) {
        // payColumnName throws Refusal for a code that stands for nothing, hence the guard around
        // the lookup.
        guarded([&] {
            fields.set(fieldOf("name", column),
                       payColumnName(screen.store(), fields.text(fieldOf("code", column))));
        });
    };
    return Joined{
        code(columnCaptions[column], fieldOf("code", column), "seeksitem")
            .acceptingUnknown()
            .onChange(notePick(false))
            .onPick(notePick(true))
            .onLeave(showName),
        text("名稱", fieldOf("name", column)).like("SITEM", "itemname").readOnly(),
    };
}

// Covers the columns from first up to, but not including, first + count: (5, 5) gives columns 5 to
// 9, captioned 6 to 10.
Item columnEntries(int first, int count)
{
    std::vector<Item> rows;
    for (int column = first; column < first + count; ++column)
        rows.push_back(columnEntry(column));
    return Form(rows);
}

// It also takes in those who have no such code.
Range fromBlank(Range range)
{
    range.from.initially(Value());
    return range;
}

void run(Screen& screen, const Output& output)
{
    PayItemConditions conditions{
        .selection = {screen.codeRange("employees"), screen.codeRange("departments"),
                      screen.codeRange("grades"), masters::Employment(screen.value("employment").integer())},
        .seniority = {screen.value(Range::beginning("years")).integer(),
                      screen.value(Range::end("years")).integer()},
    };
    // Columns left empty are passed on as well, each in its own place, with an empty code.
    for (int column = 0; column < payColumnCount; ++column)
        conditions.columns[column] = {screen.value(fieldOf("code", column)).text(),
                                      screen.value(fieldOf("name", column)).text(),
                                      screen.value(fieldOf("picked", column)).logical()};
    output(payItemList(screen.store(), screen.flags(), session().today(), conditions));
}

PrintScreen psaitem()
{
    // The two halves cover every column only while payColumnCount is even: 10 gives 0 to 4 and 5
    // to 9, but 11 would leave out the last.
    constexpr int half = payColumnCount / 2;
    Range years = numberRange("年        資 從", "years", "年  至").both([](Input& box) { box.width(4); });
    years.to.hint("年  (空白表示全部)");
    return {
        .caption = "員工薪資項目查詢",
        .modal = true,
        .body =
            Column{
                Form{
                    codeRange("員工代號 從", "employees", "seeksales"),
                    fromBlank(codeRange("部門代號 從", "departments", "seekdept")),
                    fromBlank(codeRange("職等代號 從", "grades", "seekjobg")),
                    years,
                    options("資料型態", "employment", masters::employmentNames).initially(1),
                },
                Group{"選擇科目: ",
                      Column{
                          label("薪資設定:科目代號   #01(職等)  #02(年資)  #03(底薪)  #04(勞保保額)  "
                                "#05(健保保額) #06(勞退提繳工資)"),
                          Row{columnEntries(0, half), columnEntries(half, half)},
                      }},
            },
        .onOpen =
            [](Screen& screen) {
                // The "picked" flags have no box on the screen, so they are added to the record
                // here; run() reads all ten, even for columns that nobody touched.
                for (int column = 0; column < payColumnCount; ++column)
                    screen.keep(Field::logical(fieldOf("picked", column)));
            },
        .run = run,
    };
}

} // namespace

void registerPayItemReport(Registry& screens)
{
    screens.add("psaitem", psaitem).example([](Store& store) {
        Opening opening{.values = {{"code1", "#02"}, {"code2", "#03"}}};
        // The first two columns are taken by "#02" and "#03", so counting starts at 2. The limit
        // is worked out once, before column grows: 10 - 2 = 8 items, which fill "code3" to
        // "code10". With fewer items on file, the last columns stay empty.
        for (int column = 2; const Record& item : store.from("SITEM_V").limit(payColumnCount - column).rows())
            opening.values[fieldOf("code", column++)] = item["sitemno"];
        return opening;
    });
}

} // namespace semox::payroll
