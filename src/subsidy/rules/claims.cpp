/*
 * Compares an application's lines with the claims stored for the same kind and item. The two
 * checked kinds have opposite rules: a scholarship warns if the claim exists already, an elder
 * relative if there is none yet; General is not checked. claimWarning() asks the store about one
 * line, while claimListWarning() reads the claims once and tests all lines against them. Both only
 * return a text and leave the decision to the caller.
 */
#include "subsidy/rules/claims.h"

#include "subsidy/rules/employees.h"

namespace semox::subsidy {

namespace {

using Kind = ApplicationKind;

// The field that says whom an employee claims for.
const char* beneficiaryField(Kind kind)
{
    return kind == Kind::Scholarship ? "sdidno" : "famname";
}

Query claimsElsewhere(Store& store, const Document& application, Kind kind)
{
    const Record& header = application.header();
    Query claims = store.from("SEAPITEM");
    claims.columns({"salesno", beneficiaryField(kind)})
        .equal("datakind", int(kind))
        .equal("seitemno", header["seitemno"]);
    // Limits the search to the same year and half-year, so a claim for the same child in another
    // half-year is no repeat.
    if (kind == Kind::Scholarship)
        claims.equal("yearno", header["yearno"]).equal("ytype", header["ytype"]);
    // A new application's number is only a preview, which another workstation may have taken.
    if (!application.isNew())
        claims.notEqual("tradeno", application.key());
    return claims;
}

} // namespace

std::optional<QString> claimWarning(Store& store, const Document& application, Kind kind, const Record& line)
{
    if (kind == Kind::General)
        return std::nullopt;
    const bool claimed = claimsElsewhere(store, application, kind)
                             .equal("salesno", line["salesno"])
                             .equal(beneficiaryField(kind), line[beneficiaryField(kind)])
                             .exists();
    if (kind == Kind::Scholarship)
        return claimed ? std::optional<QString>("S 已重複領取") : std::nullopt;
    // Only elder relatives get this far. A line without employee or name is not judged yet, as it
    // would otherwise be reported as never claimed.
    if (claimed || line.isEmpty("salesno") || line.isEmpty("famname"))
        return std::nullopt;
    const auto padded = [&](Name field) {
        return big5::padded(line.text(field), line.schema()[field].width);
    };
    return "S 員工編號:" + padded("salesno") + "," + padded("famname") + "未領取過,需補資料";
}

std::optional<QString> claimListWarning(Store& store, const Document& application, Kind kind)
{
    if (kind == Kind::General)
        return std::nullopt;
    const char* beneficiary = beneficiaryField(kind);
    const auto claimOf = [&](const Record& line) {
        return std::pair(line.text("salesno"), line.text(beneficiary));
    };
    QSet<std::pair<QString, QString>> claimed;
    claimsElsewhere(store, application, kind).forEach([&](const Record& line) { claimed << claimOf(line); });

    // One comparison serves both rules. For a scholarship this is true and the claimed lines are
    // listed; for a relative it is false and the unclaimed ones are.
    const bool listsRepeats = kind == Kind::Scholarship;
    QString entries;
    for (const Record& line : application.lines())
        if (claimed.contains(claimOf(line)) == listsRepeats)
            entries += warningEntry(line, "/" + line.text(beneficiary).trimmed());
    if (entries.isEmpty())
        return std::nullopt;
    return listWarning(entries, listsRepeats ? "重覆申請" : "未申請過需補資料");
}

} // namespace semox::subsidy
