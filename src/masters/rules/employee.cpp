/*
 * Checks an employee's identity number and completes the card before it is stored.
 * refuseMistypedIdentity stops the caller with an exception, whereas identityWarning only hands
 * back a text. saveCard calls neither, so a caller that wants the checks makes them itself.
 */
#include "masters/rules/employee.h"

#include "masters/rules/attendance.h"
#include "masters/rules/seniority.h"
#include "runtime/identity.h"

#include <QRegularExpression>

namespace semox::masters {

namespace {

void dropUnfilledLines(Document& card)
{
    card.list("SAITEM_V").removeIf([](const Record& line) { return line.isEmpty("sitemno"); });
    for (const char* list : {"SACOM_V", "SAFAM_V", "SADOC_V"})
        card.list(list).removeIf([](const Record& line) { return line.isEmpty("line_no"); });
    // A transfer line is dropped only when both its number and trplano are empty; either one alone
    // keeps it.
    card.list("SATRAN_V").removeIf([](const Record& line) {
        return line.isEmpty("line_no") && line.isEmpty("trplano");
    });
}

const QString mistypedIdentity = "w此身份證號輸入錯誤請重新輸入";

} // namespace

void refuseMistypedIdentity(const Record& employee)
{
    // The pattern limits the refusal to numbers of the national form. One of another form passes
    // here, though identityWarning still reports it if chkid rejects it.
    static const QRegularExpression nationalForm("^[A-Za-z][0-9]{9}$");
    const QString number = employee.text("idno").trimmed();
    if (nationalForm.match(number).hasMatch() && !chkid("P", number))
        throw Refusal(mistypedIdentity);
}

QString identityWarning(Store& store, const Record& employee)
{
    if (employee.isEmpty("idno"))
        return {};
    if (!chkid("P", employee.text("idno")))
        return mistypedIdentity;
    // The card's own salesno is left out, or every stored employee would be reported as a
    // duplicate of himself.
    const auto other =
        store.from("SALES").equal("idno", employee["idno"]).notEqual("salesno", employee["salesno"]).first();
    if (!other)
        return {};
    return "w此身份證號與員工[" + other->text("salesno") + other->text("salesname") + "]重覆請重新輸入";
}

void saveCard(Store& store, Document& card, const Options& options, QDate today)
{
    Record& employee = card.header();
    // This must come before the lists are stamped, because their lines copy datadate from the
    // header. Without the option they take the date that the header already carries.
    if (options.stampsCardDate())
        employee.set("datadate", today);
    employee.set({{"tduring", daysOfService(employee.date("startdate"), today)},
                  {"other1", attendanceKindName(options, 1)},
                  {"other2", attendanceKindName(options, 2)}});
    dropUnfilledLines(card);
    for (const QString& list : cardShape.lists)
        card.list(list).setAll({{"datadate", employee["datadate"]}});
    card.save(store);
}

} // namespace semox::masters
