// The mailing labels, and the window in which their numbers and texts are set before they print.

#include "reports/rules/labels.h"
#include "reports/screens/screens.h"

namespace semox::reports {

namespace {

// Works in two steps: the addressees are read and shown in plabbroc, where their counts can be
// changed, and the table left there becomes the labels. Leaving without confirming prints nothing.
void run(Screen& screen, const Output& output)
{
    const auto copies =
        screen.visit("plabbroc", {.rows = addressees(screen.store(), screen.codeRange("employees"))});
    if (!copies->result())
        return;
    Report report = labels(copies->table(), LabelPaper(screen.value("paper").integer()),
                           AddressKind(screen.value("address").integer()));
    // A copy, because output is const; clearing its choice of pages lets all labels print.
    Output allPages = output;
    allPages.request.pages = {};
    // When every count is 0 there are no rows, and no report goes out.
    if (!report.rows.empty())
        allPages(std::move(report));
}

PrintScreen plabelc()
{
    // run casts both option numbers, so the captions must stay in the order of LabelPaper and
    // AddressKind: the second paper is A4.
    return {
        .caption = "員工資料郵寄標籤列印",
        .body =
            Form{
                options("紙張格式", "paper", {"連續標籤紙", "A4 標籤紙"}).initially(1),
                label("連續標籤紙：1排(10.10*3.8)cm, 版面配置(10.10*3.8)cm\n"
                      "A4 標籤紙：2排(10*3.8cm,前留1.8cm), 版面配置(A4)"),
                options("住址類別", "address", {"依戶籍住址", "依通訊住址"}).initially(1),
                codeRange("員工代號 從", "employees", "seeksales"),
            },
        .run = run,
        .exports = false,
    };
}

void giveAddedLineOneLabel(Screen&, Record& line)
{
    // Only a line with id 0 and no count is filled, so a count already typed stays.
    if (line.id() == 0 && line.isEmpty("fam"))
        line.set("fam", 1);
}

Dialog plabbroc(const Opening& opening)
{
    // Has to be opened with rows: they give the schema of the lines as well as their contents.
    return {
        .caption = "員工資料標籤列印",
        .body = Lines{.name = "copies",
                      .columns = {text("員工代號", "salesno").upperCase().onChange(giveAddedLineOneLabel),
                                  text("員 工 姓 名", "salesname").shownWidth(12),
                                  {"列印次數", "fam"},
                                  {"區域號碼", "areacode"},
                                  text("戶        籍        地          址", "add1").shownWidth(38),
                                  text("通        訊        地          址", "add2").shownWidth(38)},
                      .scratch = opening.rows.value().schema(),
                      .rowsWanted = 15},
        .onOpen = [](Screen& screen) { screen.table() = *screen.opening().rows; },
        .confirm = accept,
    };
}

} // namespace

void registerLabels(Registry& screens)
{
    screens.add("plabelc", plabelc);
    // The example supplies the rows that this dialog needs, up to the highest code in SALES.
    screens.add("plabbroc", plabbroc).example([](Store& store) {
        return Opening{.rows = addressees(store, {"", store.from("SALES").highest("salesno").text()})};
    });
}

} // namespace semox::reports
