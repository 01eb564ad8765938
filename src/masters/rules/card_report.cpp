/*
 * Turns one employee's record into a report of a single row for the card layout. Stored fields are
 * copied under the layout's names, then words are added for codes and yes-or-no fields, and last
 * the amounts and seniority, subject to what the session may see. The row is appended first,
 * because the columns are then added to it one by one with their values. When the row is complete,
 * its fields are also copied into the report's named values.
 */
#include "masters/rules/card_report.h"

#include "masters/rules/employee.h"
#include "masters/rules/pay_rights.h"
#include "masters/rules/seniority.h"

namespace semox::masters {

namespace {

// The layout's name for each field that it gets as it is stored.
const std::vector<std::pair<const char*, const char*>> copiedFields{
    {"cSalesno", "salesno"},
    {"cSalesname", "salesname"},
    {"cEsalesname", "esalesname"},
    {"dDatadate", "datadate"},
    {"dStartdate", "startdate"},
    {"dLeaving", "leftdate"},
    {"dBirth", "birthdate"},
    {"cIdno", "idno"},
    {"nSex", "sex"},
    {"lMarried", "marr"},
    {"nPeople1", "people1"},
    {"nPeople2", "people2"},
    {"nFam", "fam"},
    {"cEdu", "edu"},
    {"cSchool", "schoolname"},
    {"cSpec1", "spec1"},
    {"cSpec2", "spec2"},
    {"cSpec3", "spec3"},
    {"cAdd1", "add1"},
    {"cAdd2", "add2"},
    {"cAreacode", "areacode"},
    {"cEmail", "email"},
    {"cTel", "tel"},
    {"cFax", "fax"},
    {"cMobtel", "mobtel"},
    {"cBbcall", "bbcall"},
    {"cAttention", "attention"},
    {"cRelation", "relatn"},
    {"cTel_att", "tel_att"},
    {"cDeptno", "deptno"},
    {"cPosition", "posin"},
    {"cEposition", "eposin"},
    {"nSalarytype", "salarytype"},
    {"cWorktype", "worktype"},
    {"cJobno", "jobno"},
    {"dLinsudate", "labordate"},
    {"cAccount", "account"},
    {"cAccname", "accname"},
    {"cBankno", "bankno"},
    {"cBankname", "bankname"},
    {"lPresent", "allpre"},
    {"nBonusp", "allbon"},
    {"cTaxtype", "taxtype"},
    {"nTax", "tax"},
    {"nTaxrate", "taxrate"},
    {"lOt", "ot"},
    {"nOtrate", "otrate"},
    {"nPaytype1", "paytype"},
    {"nTrantype", "trantype"},
    {"lClock", "kclock"},
    {"nVocation", "spday"},
    {"nTall", "tallh"},
    {"nWeight", "wegt"},
    {"nBlood", "bloodtype"},
    {"cBorn", "bornl"},
    {"cCur1", "cur1"},
    {"cCur2", "cur2"},
    {"cPass1", "paspotno1"},
    {"cPass2", "paspotno2"},
    {"cR1", "r1"},
    {"cR2", "r2"},
    {"nAtype", "atype"},
    {"dAdate", "adate"},
    {"cAkind", "akind"},
    {"cCarrierno", "carrierno"},
    {"dWkbdate", "wkbdate"},
    {"dWkedate", "wkedate"},
    {"lDrvidb", "drvidbic"},
    {"lDrvidc", "drvidcar"},
    {"cOtherdrvid", "otherdrvid"},
    {"lLangche", "langche"},
    {"lLangtai", "langtai"},
    {"lLanghawa", "langhawa"},
    {"lLangeng", "langeng"},
    {"lLangjap", "langjap"},
    {"cLangoth", "langoth"},
    {"cRemark", "remark"},
};

// The function given to addField ignores the record it gets, which is enough for a card of one
// row. That row must exist beforehand, or the value would have no place to go.
void addValue(Table& card, const Field& field, const Value& value)
{
    card.addField(field, [&](const Record&) { return value; });
}

// These columns stand beside the raw ones from copiedFields: the sex, for instance, goes out as
// the number nSex and here as the word cSex.
void addWords(Table& card, const Record& employee)
{
    const auto caption = [&](Name field, const QStringList& captions) {
        return captionOf(captions, employee.integer(field));
    };
    // Without a third argument a false field gives a blank, so licences and languages that the
    // employee lacks leave no word on the card. The others name both states.
    const auto either = [&](Name field, const char* yes, const char* no = "") {
        return employee.logical(field) ? yes : no;
    };
    // Kept apart because a suffix follows: a caption of A prints as A型, while a missing caption
    // stays blank instead of leaving the suffix alone.
    const QString blood = caption("bloodtype", bloodTypes);
    const Assignments words{
        {"cSex", caption("sex", sexes)},
        {"cMarried", either("marr", "己婚", "未婚")},
        {"cSalarytype", caption("salarytype", salaryTypes)},
        {"cPaytype", caption("paytype", payPeriods)},
        {"cTrantype", caption("trantype", payMethods)},
        {"cPresent", either("allpre", "是", "否")},
        {"cOt", either("ot", "是", "否")},
        {"cClock", either("kclock", "是", "否")},
        {"cBlood", blood.isEmpty() ? blood : blood + "型"},
        {"cAtype", caption("atype", militaryStates)},
        {"cDrvidb", either("drvidbic", "機車")},
        {"cDrvidc", either("drvidcar", "汽車")},
        {"cLangche", either("langche", "國語")},
        {"cLangtai", either("langtai", "台語")},
        {"cLanghawa", either("langhawa", "客語")},
        {"cLangeng", either("langeng", "英語")},
        {"cLangjap", either("langjap", "日語")},
        {"cDeptname", employee["deptname"]},
    };
    for (const auto& [name, word] : words)
        addValue(card, Field::text(name), word);
}

void addFigures(Table& card, const Record& employee, const Session& session)
{
    const Options options(session.flags());
    // A copy of the session's rights, so that the option below can narrow it for this card only.
    VisibleAmounts visible = visibleAmounts(session);
    // With no login in use, the option decides about the salary. It can only hide it, never show
    // what visibleAmounts has withheld, and the insured amounts are not touched.
    if (!session.flags().loginOn() && options.printsNoSalary())
        visible.salary = false;
    // Where the site types seniority, the stored years and months are taken as they are; otherwise
    // they are counted from the start date to the session's today, so the same card can differ
    // from one day to another.
    const YearsAndMonths seniority =
        options.typesSeniority() ? YearsAndMonths{employee.integer("tyear"), employee.integer("tmonth")}
                                 : getcalynew(employee.date("startdate"), session.today());
    // A hidden amount goes out as 0 and its column stays, so the layout finds the same fields for
    // each user: a salary of 30000 without the right to see it gives nSalaryb 0.
    const Assignments figures{
        {"nSalaryb", visible.salary ? employee.number("salaryb") : 0},
        {"nLaboinsu", visible.insured ? employee.number("laboinsu") : 0},
        {"nHealinsu", visible.insured ? employee.number("healinsu") : 0},
        {"nYear", seniority.years},
        {"nMonth", seniority.months},
    };
    for (const auto& [name, figure] : figures)
        addValue(card, Field::number(name), figure);
    addValue(card, Field::text("cDaydec"), QString::number(options.dayDecimals()));
}

} // namespace

Report cardReport(const Record& employee, const Session& session)
{
    Report report{.layout = "rpsalfmt"};
    Table& card = report.rows;
    // Must come before the columns, which take their values for the rows that are there.
    card.append();
    // Each column takes over the definition of the stored field and changes only the name, so
    // salesno arrives as cSalesno with its own type and width.
    for (const auto& [name, field] : copiedFields)
        addValue(card, employee.schema()[field].renamed(name), employee[field]);
    addWords(card, employee);
    addFigures(card, employee, session);
    // Runs last, so that the words and figures are among the named values too. A column added
    // after this loop would be in the row but not in report.values.
    for (const Field& field : card.schema())
        report.values[field.name] = card.front()[field.name];
    return report;
}

} // namespace semox::masters
