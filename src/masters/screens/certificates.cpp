// The certificate types, each employee's certificates, and their list.

#include "masters/rules/certificates.h"
#include "masters/rules/employee.h"
#include "masters/rules/employee_search.h"
#include "masters/screens/employee_fields.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

const Lookup typeName{"LICTYPE", "licno", "licname"};

ListScreen lictype()
{
    return {
        .caption = "証照類別建立系統",
        .view = "LICTYPE_V",
        .columns = {{"項次", "line_no"},
                    {"証照代號", "licno"},
                    {"証照名稱", "licname"},
                    {"証照說明", "licnote"},
                    {"備註", "licrem"}},
        .pdelkey = "licno",
    };
}

void browseEveryone(EntryWindow& screen)
{
    const auto chosen =
        screen.open("looksalesbrs", {.rows = employeeList(screen.store(), TransferredOut::Listed)});
    if (chosen && !chosen->isEmpty())
        screen.showKey(*chosen);
}

EntryScreen saleslic()
{
    return {
        .caption = "員工証照建立系統",
        .document = certificatesShape,
        .body =
            Column{
                Form{
                    Row{text("員工代號", "salesno").readOnly(), text("中文姓名", "salesname"),
                        creationDate()},
                    Row{date("到職日期", "startdate"), options("性　　別", "sex", sexes),
                        text("身份証號", "idno").upperCase()},
                },
                Lines{"LICITEM_V",
                      {{"項次", "line_no"},
                       code("証照代號", "licno", "seeklictype"),
                       lookedUp("証照名稱", "licno", typeName),
                       {"証照証號", "licsnno"},
                       {"核發單位", "licdept"},
                       {"核發日期", "licdate"},
                       picturePath("附件名稱", "licpath"),
                       cellButton("附件內容", "瀏覽", viewIn("licdocft"))}},
            },
        .query = "salesfmt",
        .blankQueryShowsFirst = true,
        .onOpen = [](EntryWindow& screen) { screen.button("newbtn").withhold(); },
        .write =
            [](EntryWindow& screen, Document& held) {
                saveCertificates(screen.store(), held, screen.flags(), session().today());
            },
        .erase = [](EntryWindow& screen, Document& held) { removeCertificates(screen.store(), held.key()); },
        .onBrowse = browseEveryone,
    };
}

PrintScreen psallic()
{
    Range departments = codeRange("部門代號 從", "deptno", "seekdept");
    departments.from.initially(Value());
    return {
        .caption = "員工證照明細表列印",
        .body =
            Form{
                Joined{code("証照代號", "licno", "seeklictype"),
                       lookedUp("名稱", "licno", typeName).shownWidth(28)},
                codeRange("員工代號 從", "salesno", "seeksales"),
                departments,
                options("排序方式", "order", {"依部門", "依員工代號", "依証照別"}).initially(1),
            },
        .run =
            [](Screen& screen, const Output& output) {
                output(certificateReport(screen.store(), screen.flags(),
                                         {screen.value("licno").text(), screen.codeRange("salesno"),
                                          screen.codeRange("deptno"),
                                          CertificateSelection::Order(screen.value("order").integer())}));
            },
    };
}

} // namespace

void registerCertificates(Registry& screens)
{
    screens.add("lictype", lictype);
    screens.add("saleslic", saleslic);
    screens.add("psallic", psallic).example([](Store& store) {
        return Opening{.values = {{"licno", store.from("LICITEM").lowest("licno")}}};
    });
}

} // namespace semox::masters
