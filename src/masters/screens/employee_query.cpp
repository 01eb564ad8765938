// The windows that find an employee for the card and the certificate register.

#include "masters/rules/employee_search.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

// Names a flag in the query's own record that has no control on the form. The department field's
// hooks set it and criteriaOf reads it.
const QString deptWasPicked = "deptWasPicked";

// One criterion at a time: while a field holds a value, only it and the other end of its range are open.
void standAlone(Input& field)
{
    // The two ends of a range share the part of their names before the dot, and a name without a
    // dot stands for itself. A name born.x would give born, and tel gives tel.
    const auto criterionOf = [](const QString& name) { return name.section('.', 0, 0); };
    // The hook runs long after this function has returned, so it holds copies of criterionOf and
    // of the field's own criterion. With everything empty all fields are open; once tel has a
    // value, salesname finds a filled control of another criterion and closes, while tel itself
    // stays open for changes.
    field.enabledIf([=, own = criterionOf(field.traits().name)](Screen& query, const Record&) {
        return std::ranges::all_of(query.controls(), [&](const auto& other) {
            return other->value().isEmpty() || criterionOf(other->traits().name) == own;
        });
    });
}

Input textCriterion(QString caption, const QString& field)
{
    Input input = text(std::move(caption), field).like("SALES", field);
    standAlone(input);
    return input;
}

Input codeCriterion(QString caption, QString field, QString picker)
{
    // A code that is not on file is let through, so the search itself decides what it finds.
    Input input = code(std::move(caption), std::move(field), std::move(picker)).acceptingUnknown();
    standAlone(input);
    return input;
}

Range dateCriterion(QString caption, const QString& name)
{
    // Both boxes get the rule, each under its own name, so filling one end leaves the other open.
    return dateRange(std::move(caption), name).both([](Input& box) { standAlone(box.todayWhenEmpty()); });
}

EmployeeCriteria criteriaOf(Screen& query)
{
    // The two dates are read with period() because each has two ends; the other criteria are
    // single values of the record.
    const Record& typed = query.record();
    return {.idno = typed.text("idno"),
            .salesname = typed.text("salesname"),
            .esalesname = typed.text("esalesname"),
            .tel = typed.text("tel"),
            .deptno = typed.text("deptno"),
            .wholeDeptno = typed.logical(deptWasPicked),
            .add2 = typed.text("add2"),
            .born = query.period("born"),
            .started = query.period("started"),
            .mdeptno = typed.text("mdeptno")};
}

void search(Screen& query)
{
    // An employee number needs no search: it is handed back as typed, without a look at the store
    // or at the other fields.
    if (!query.value("salesno").isEmpty())
        return query.finish(query.value("salesno"));
    // No result at all means that no criterion was given, which is refused. An empty result means
    // that a search was made and nobody matched.
    const auto found = findEmployees(query.store(), criteriaOf(query));
    if (!found)
        throw Refusal("S沒輸入何任資料請重新輸入!!");
    // No match ends the query with an empty number. Otherwise the list opens on the rows found,
    // even for a single one, and leaving it without a choice also gives an empty number.
    query.finish(found->empty() ? "" : query.open("looksales", {.rows = found}).value_or(""));
}

Dialog salesfmt()
{
    // Makes a hook that records how the department code came about. Typing sets the flag to false
    // and the picker sets it to true, which reaches the search as wholeDeptno.
    const auto notePicked = [](bool picked) {
        return [picked](Screen& query, Record&) { query.set(deptWasPicked, picked); };
    };
    return {
        .caption = "員工資料查詢處理",
        .formSet = "stdforms",
        .body =
            Form{
                codeCriterion("員工代號", "salesno", "seeksales"),
                textCriterion("身份證號", "idno"),
                textCriterion("中文姓名", "salesname"),
                textCriterion("英文姓名", "esalesname"),
                textCriterion("通訊電話", "tel"),
                codeCriterion("部門", "deptno", "seekdept")
                    .onChange(notePicked(false))
                    .onPick(notePicked(true)),
                textCriterion("通訊地址", "add2").shownWidth(40),
                dateCriterion("出生日期 從", "born"),
                dateCriterion("到職日期 從", "started"),
                codeCriterion("單位", "mdeptno", "seekmdept"),
            },
        .onOpen = [](Screen& query) { query.keep(Field::logical(deptWasPicked)); },
        .confirm = search,
    };
}

// Has no query of its own for this use: search() passes in the rows that it found, and the chosen
// salesno comes back as the result.
ResultList looksales()
{
    return {
        .caption = "員工資料瀏覽",
        .table = "SALES",
        .columns = {{"員工代號", "salesno"},
                    {"員工名稱", "salesname"},
                    {"到職日", "startdate"},
                    {"出生日期", "birthdate"},
                    {"身份證號", "idno"}},
        .key = "salesno",
    };
}

// Unlike looksales it fetches its own rows, and leaves out the employees transferred out.
BrowseList looksalesbrs()
{
    return {
        .caption = "員工資料瀏覽",
        .rows = [](Store& store) { return employeeList(store, TransferredOut::Hidden); },
        .columns = {{"員工代號", "salesno"},
                    {"中文姓名", "salesname"},
                    {"身份證號", "idno"},
                    {"到職日", "startdate"},
                    {"英文姓名", "esalesname"},
                    {"部門代號", "deptno"},
                    {"部門名稱", "deptname"},
                    {"英文職稱", "eposin"},
                    {"中文職稱", "posin"},
                    {"電話", "tel"},
                    {"傳真", "fax"},
                    text("戶籍地址", "add1").shownWidth(44),
                    text("通訊地址", "add2").shownWidth(44),
                    {"轉帳帳號", "account"},
                    {"銀行代號", "bankno"},
                    {"銀行名稱", "bankname"},
                    {"職等代號", "jobno"},
                    {"職等名稱", "jobgrade"},
                    {"單位代號", "mdeptno"},
                    {"單位名稱", "mdeptname"}},
        .orders = {{"員工代號", "salesno"},
                   {"中文姓名", "salesname"},
                   {"身份證號", "idno"},
                   {"到 職 日", "startdate"},
                   {"單位代號", "mdeptno"},
                   {"單位名稱", "mdeptname"}},
        .key = "salesno",
    };
}

} // namespace

void registerEmployeeQuery(Registry& screens)
{
    screens.add("salesfmt", salesfmt);
    // search() opens the list by this very name, so the two strings must change together.
    screens.add("looksales", looksales);
    screens.add("looksalesbrs", looksalesbrs);
}

} // namespace semox::masters
