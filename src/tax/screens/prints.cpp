// The print screens of the certificates and of the check register.

#include "runtime/output/export.h"
#include "runtime/ui/progress.h"
#include "tax/rules/certificates.h"
#include "tax/rules/check_register.h"
#include "tax/rules/statement.h"
#include "tax/screens/common.h"
#include "tax/screens/screens.h"

namespace semox::tax {

namespace {

// The range is kept under the name "employees", by which both certificate screens and
// registerRequest read it back with codeRange.
Range employeeRange()
{
    return codeRange("員工代號 從", "employees", "seeksales");
}

// Builds the body shared by both certificate screens. Rows passed in come first, above the
// employee range and the choice of form, so ptaxltyf can put its year and income format on top
// while ptaxlt passes none.
Item certificateConditions(std::vector<Item> rows = {})
{
    QStringList captions;
    // The captions follow the order of certificateForms, and printCertificates relies on that to
    // find the form again by position.
    for (const CertificateForm& form : certificateForms)
        captions << form.caption;
    rows.push_back(employeeRange());
    rows.push_back(options("報表格式", "form", captions).vertical().initially(1));
    return Column{Form(rows), Row{stretch(), label("按F4中斷列印")}};
}

// Each sheet is a run of its own, so the clerk can stop between any two.
void printCertificates(Screen& screen, const Output& output, const Certificates& certificates)
{
    // Choices count from 1 and the forms from 0: the preselected choice 1 gives form 0. Reordering
    // the captions without the forms would print the wrong form.
    const CertificateForm& form = certificateForms.at(screen.value("form").integer() - 1);
    // An export gets all the earners every time, so without a program to tell the sheets apart one is enough.
    const bool exports = output.request.mode == OutputMode::Export;
    // With an export program, or in any mode other than export, the form decides how many sheets
    // the certificates fill. An export without a program makes one pass, whatever that number
    // would be.
    const int sheets =
        exports && !hasExportProgram(output.request.exportProgram) ? 1 : certificates.sheets(form);
    Progress progress("列印扣繳憑單", Progress::Stop::Offered);
    for (int index = 0; index < sheets; ++index) {
        progress.say(QString("扣繳憑單第 %1 張,共 %2 張;按F4中斷列印").arg(index + 1).arg(sheets));
        // The step comes before the sheet is made, so a stop at index 2 leaves sheets 0 and 1
        // already output and the third not begun. The message counts from 1, the loop from 0.
        if (!progress.step(index, sheets))
            return;
        Report sheet = certificates.sheet(form, index);
        // Just the rows are exchanged; whatever else the sheet carries still belongs to this
        // index, which lets an export program tell one pass from the next.
        if (exports)
            sheet.rows = certificates.earners;
        output(sheet);
    }
}

// Prints the statement handed over in the opening, not one looked up by number. The statement
// screen opens it with printOpening of its document; the conditions asked here merely narrow the
// employees and choose the form.
PrintScreen ptaxlt()
{
    return {
        .caption = "員工薪資扣繳憑單列印",
        .body = certificateConditions(),
        .run =
            [](Screen& screen, const Output& output) {
                const Opening& given = screen.opening();
                // The header is rebuilt from a blank TAXLT record with the opening's values set
                // over it, so a column the opening does not carry keeps its blank value. Missing
                // rows count as a statement without lines.
                Record statement = screen.store().blank("TAXLT");
                statement.set(Assignments(given.values.begin(), given.values.end()));
                printCertificates(screen, output,
                                  statementCertificates(screen.store(), Withholder(screen.flags()), statement,
                                                        given.rows.value_or(Table()),
                                                        screen.codeRange("employees")));
            },
    };
}

// Works without an opening: the certificates come from the store for a year and an income format,
// where ptaxlt is bound to the lines of one statement.
PrintScreen ptaxltyf()
{
    return {
        .caption = "扣繳憑單合併年度列印",
        .modal = true,
        .body = certificateConditions(
            {text("所得年度", "tyear").like("TAXLT", "tyear").initially(incomeYear(session().today())),
             incomeFormat("所得格式")}),
        .run =
            [](Screen& screen, const Output& output) {
                printCertificates(screen, output,
                                  yearCertificates(screen.store(), Withholder(screen.flags()),
                                                   screen.value("tyear").text(), screen.value("fmt").text(),
                                                   screen.codeRange("employees")));
            },
    };
}

// pitemno1 to pitemno10, which a site program sets.
QString itemProperty(int index)
{
    return "pitemno" + QString::number(index + 1);
}

// Gathers the conditions of ptottax. The item fields must already have been kept by onOpen, since
// they are not part of the visible form.
RegisterRequest registerRequest(Screen& screen)
{
    // The choice of half is 1 or 2, so 2 gives secondHalf true and 1 gives false.
    RegisterRequest request{
        .employees = screen.codeRange("employees"),
        .units = screen.codeRange("units"),
        .year = screen.value("year").text(),
        .dates = screen.flags().dateFormat(),
        .secondHalf = screen.value("half").integer() == 2,
    };
    // The index moves on after the name is built, so the first item reads pitemno1 and the second
    // pitemno2. The items are taken by reference because the loop fills the request itself.
    for (int index = 0; QString & item : request.items)
        item = screen.value(itemProperty(index++)).text();
    return request;
}

PrintScreen ptottax()
{
    // The year proposed depends on the date format: with Roc it is incomeYear of today, otherwise
    // the four digits of the calendar year, so 2026-12-26 gives 2026.
    const QDate today = session().today();
    const bool roc = session().flags().dateFormat() == DateFormat::Roc;
    return {
        .caption = "所得稅核算清冊",
        .body =
            Form{
                employeeRange(),
                text("年　　度", "year").width(4).initially(roc ? incomeYear(today) : today.toString("yyyy")),
                codeRange("單位代號 從", "units", "seekmdept"),
                options("報表格式", "half", {"前半頁", "後半頁"}).initially(1),
            },
        .onOpen =
            [](Screen& screen) {
                // Keeps the item fields under the names that registerRequest will read. Both sides
                // take them from itemProperty, so a change of naming has to be made there alone.
                for (int index = 0; index < RegisterRequest::itemColumns; ++index)
                    screen.keep(Field::text(itemProperty(index), 10));
            },
        .run = [](Screen& screen,
                  const Output& output) { output(checkRegister(screen.store(), registerRequest(screen))); },
    };
}

} // namespace

void registerPrints(Registry& screens)
{
    // ptaxlt needs an opening to have anything to print, so its example takes the first statement
    // of the master table. A store without statements gives an empty opening.
    screens.add("ptaxlt", ptaxlt).example([](Store& store) {
        const auto first = store.from(statementShape.master).first();
        return first ? printOpening(Document(store, statementShape, *first)) : Opening();
    });
    screens.add("ptaxltyf", ptaxltyf);
    screens.add("ptottax", ptottax);
}

} // namespace semox::tax
