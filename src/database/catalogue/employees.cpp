// The employee record and the lists that belong to one employee.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

TableDef employee()
{
    const Fields fields = {
        C("salesno", 10), // the employee's code
        C("salesname", 20),
        C("esalesname", 40), // name in English
        D("datadate"),       // date of the card
        G("gphoto"),         // unused: the photo is the file photopath
        D("startdate"),      // joined
        D("leftdate"),       // last working day; empty while employed
        D("birthdate"),
        C("idno", 10),     // identity number
        C("incardno", 10), // access card
        N("sex", 1),       // 1 male, 2 female
        L("marr"),         // married
        N("people1", 4),   // dependants for income tax
        N("people2", 4),   // dependants for health insurance
        N("fam", 4),       // people1 + people2
        C("edu", 10),      // level of education
        C("schoolname", 40),
        C("spec1 spec2 spec3", 20), // skills
        L("addmark"),               // has an address in the country
        C("add1", 60),              // registered address
        C("add2", 60),              // mailing address
        C("email", 40),
        C("tel fax mobtel bbcall", 20),
        C("attention", 20),        // contact person,
        C("relatn", 10),           // their relationship
        C("tel_att", 20),          // and telephone
        C("areacode", 6),          // postal code
        C("deptno", 10),           // DEPT
        C("eposin", 40),           // title in English
        C("posin", 20),            // title
        N("salarytype", 1),        // 1 monthly, 2 daily, 3 hourly, 4 piece rate
        C("worktype", 1),          // first character of a shift of WITEM
        N("salaryb", 9),           // base salary
        N("laboinsu healinsu", 9), // insured salaries: labour and health
        D("labordate outdate"),    // insured since; unused
        C("account accname", 20),  // bank account and its holder
        C("bankno", 8),            // BANK
        C("bankname", 20),         // copied when the bank is chosen
        L("allpre"),               // earns the full-attendance bonus
        N("allbon", 9),            // that bonus
        C("taxtype", 10),          // the chosen text itself
        N("tax", 9),               // fixed tax
        N("taxrate", 6, 2),
        L("ot"), // overtime is paid
        N("otrate", 6, 3),
        N("paytype", 1),              // 1 monthly, 2 half-monthly, 3 unrestricted, 4 unpaid
        L("kclock"),                  // clocks in
        N("tduring", 6),              // days of service
        N("tyear", 4),                // seniority, years
        N("tmonth", 2),               // and months
        N("spday", 10, 5),            // annual leave not yet taken
        N("tallh wegt", 5, 2),        // height and weight
        N("bloodtype", 1),            // 1 A, 2 B, 3 O, 4 AB
        N("atype", 1),                // military service: 1 done, 2 not yet, 3 exempt
        D("adate"),                   // discharged
        C("akind", 10),               // kind of service
        C("bornl", 20),               // place of birth
        C("cur1 cur2", 40),           // nationalities
        C("paspotno1 paspotno2", 20), // passports
        C("r1 r2", 20),               // religions
        L("drvidbic drvidcar"),       // driving licences: motorcycle, car
        C("otherdrvid", 20),
        L("langche langtai langhawa langeng langjap"), // Mandarin, Taiwanese, Hakka, English, Japanese
        C("langoth", 10),
        C("hobby1 hobby2 hobby3", 20),
        M("remark"),
        C("photopath", 30),
        D("wkbdate wkedate"),                 // work permit from and to
        C("carrierno", 30),                   // its number
        N("trantype", 1),                     // pay is 1 transferred, 2 collected, 3 other
        L("npaytype"),                        // on unpaid leave
        D("npbdate npedate"),                 // from and until
        C("idmark", 1),                       // kind of income recipient; blank or 0 is a national
        C("jobno", 10),                       // JOBGRADE
        D("lastsdd"),                         // last change of salary
        N("workday", 10, 5),                  // attendance totals: days worked,
        N("ot1h ot2h ot3h ot4h", 7, 2),       // overtime hours,
        N("latert earlyt", 4),                // times late and left early,
        N("sday eday dday hday fday", 10, 5), // sick, personal, funeral, injury and official leave,
        N("spdayt maday pday", 10, 5),        // annual, marriage and maternity leave,
        N("dother1 dother2", 10, 5),          // and two further kinds
        C("other1 other2", 10),               // with their names
        N("enjchk", 1),                       // 1 for a member of the committee
        C("enjwork", 40),                     // role on it
        C("kindno", 10),                      // KIND
        N("spdaydue", 10, 5),                 // annual leave due
        N("retlabor", 9),                     // pension contribution wage
        N("oldmk", 1),                        // 1 under the old pension scheme
        C("retaccno", 20),                    // pension account
        N("oldtyear", 5, 2),                  // years kept under the old scheme
        C(numbered("udfc%1", 5), 20),         // unused
        N(numbered("udfn%1", 5), 14, 4),      // unused
        C("rbankno", 20),                     // payee code
        C("rbkname", 40),                     // payee name
        N(numbered("ud%1day", 6), 10, 5),     // unused
        I("leftmark"),                        // 1: transferred out, hidden from pickers
        C("orgno", 10),                       // unused
        C("mdeptno", 10),                     // welfare unit, MDEPT
    };
    return table("SALES", fields).tag("salesn", "salesno").index("idno");
}

TableDef standingPayItem()
{
    const Fields fields = {
        C("salesno", 10),
        D("datadate"),
        C("sitemno", 6),
        N("payprice", 9),
        L("fcno"),
    };
    return table("SAITEM", fields).tag("saitemn", "salesno").tag("saitems", "salesno sitemno");
}

TableDef earlierEmployment()
{
    const Fields fields = {
        C("salesno", 10),
        D("datadate"),
        N("line_no", 4),
        C("befcom", 40), // employer
        D("befstart befend"),
        C("befdept befposin", 20), // department and position
        N("befpay", 9),
        C("befrem", 40), // reason for leaving
    };
    return table("SACOM", fields).tag("sacomn", "salesno");
}

TableDef familyMember()
{
    const Fields fields = {
        C("salesno", 10),
        D("datadate"),
        N("line_no", 4),
        C("famp", 10), // relationship
        C("famname", 20),
        C("famlive", 4),  // 存 or 歿
        D("fambdate"),    // born
        C("famposn", 10), // occupation
        C("famcom", 40),  // employer or school
        N("faminsu", 1),  // 1 when insured as a dependant
        C("famidno", 10),
        D("insubdate insuedate"), // insured from and until
        N("famdis", 20),          // welfare deduction
    };
    return table("SAFAM", fields).tag("safamn", "salesno");
}

TableDef courseAttended()
{
    const Fields fields = {
        C("salesno", 10),
        D("datadate"),
        N("line_no", 4),
        C("tkind", 20),
        D("tbegdate tenddate"),
        C("trem", 60),    // what was learned
        C("trplano", 10), // course number
    };
    return table("SATRAN", fields).tag("satrann", "salesno").tag("satranp", "salesno trplano");
}

TableDef attachment()
{
    const Fields fields = {
        C("salesno", 10),
        D("datadate"),
        N("line_no", 4),
        C("dockind", 20),
        C("docrem", 40),
        C("docpath", 60),
    };
    return table("SADOC", fields).tag("sadocn", "salesno");
}

TableDef certificate()
{
    const Fields fields = {
        C("salesno", 10),
        N("line_no", 5, 1),
        C("licno", 10),   // LICTYPE
        C("licsnno", 30), // its number
        C("licdept", 50), // issued by
        D("licdate"),
        C("licpath", 60), // its picture
    };
    return table("LICITEM", fields).tag("licitemn", "salesno");
}

std::vector<TableDef> tables()
{
    return {
        employee(),
        standingPayItem(),
        earlierEmployment(),
        familyMember(),
        courseAttended(),
        attachment(),
        certificate(),
    };
}

std::vector<ViewDef> views()
{
    const QString department = "deptname deptleve charger wkhrs";
    return {
        editable("SALES_V", "salesno").joining("DEPT", "deptno", department),
        picker("SALES_SV", "salesno")
            .joining("DEPT", "deptno", department)
            .where("leftmark", Condition::Test::NotEqual, {1}),
        lines("SAITEM_V", "salesno", "sitemno"),
        lines("SACOM_V", "salesno"),
        lines("SAFAM_V", "salesno"),
        lines("SATRAN_V", "salesno").keyedBy("salesno trplano"),
        lines("SADOC_V", "salesno"),
        lines("LICITEM_V", "salesno"),
    };
}

} // namespace

Subject employees()
{
    return {tables(), views()};
}

} // namespace semox::notation
