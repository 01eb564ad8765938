/*
 * Builds the yearly register with one row for each unit and employee, adding each payout and
 * allocation line to the columns of its category. Payouts are matched to their application lines
 * to learn the category; allocations have a fixed one. Names, column titles and school level
 * titles are added once the rows are complete, and the request then decides which layout prints
 * them.
 */
#include "tax/rules/check_register.h"

#include "subsidy/rules/application_kind.h"
#include "subsidy/rules/line_selection.h"
#include "subsidy/rules/school_levels.h"
#include "tax/rules/earners.h"

namespace semox::tax {

namespace {

// The a columns up to itemColumns belong to the requested items, and this one after them takes the
// rest.
constexpr int otherSubsidies = RegisterRequest::itemColumns + 1;
const QStringList applicationFields{"ytype", "sdskind", "datakind"};

QString numbered(const char* name, int number)
{
    return name + QString::number(number);
}

// The gmark of a line, and the columns in which it counts.
struct Category {
    QString mark;
    QStringList columns;
};

Category categoryOf(const Record& payout, const Record& application, const RegisterRequest& request,
                    const subsidy::SchoolLevels& levels)
{
    using enum subsidy::ApplicationKind;
    switch (static_cast<subsidy::ApplicationKind>(application.integer("datakind"))) {
    case Scholarship:
        // A scholarship counts in three columns at once: 1000 at a level in column 2 with ytype 1
        // adds 1000 to b2, b5 and saleprice. The b columns therefore cannot simply be added up.
        return {"E",
                {numbered("b", levels.columnOf(application.text("sdskind"))),
                 application.integer("ytype") == 1 ? "b5" : "b6", "saleprice"}};
    case ElderRelative:
        return {"D", {"c1", "saleprice"}};
    case General: {
        const QString item = payout.text("seitemno");
        // The second requested item gives a2. One not requested gives end(), and so the column
        // after the last item. A blank item skips the search, because it would match a blank entry
        // in the request and land in an untitled column.
        const auto own = item.isEmpty() ? request.items.end() : std::ranges::find(request.items, item);
        return {"A", {numbered("a", own - request.items.begin() + 1), "saleprice"}};
    }
    default:
        return {"", {numbered("a", otherSubsidies), "saleprice"}};
    }
}

Schema registerSchema(const Catalogue& catalogue)
{
    std::vector<Field> fields = catalogue.schema("SEPITEM").fields();
    for (const QString& name : applicationFields)
        fields.push_back(catalogue.schema("SEAPITEM")[name]);
    fields.push_back(Field::text("gmark", 1));
    // Every column that categoryOf can name must be made here, so a new category needs its column
    // in this list.
    for (const auto& [letter, columns] : {std::pair{"a", otherSubsidies}, {"b", 6}, {"c", 1}})
        for (int column = 1; column <= columns; ++column)
            fields.push_back(Field::amount(numbered(letter, column)));
    return Schema(fields).plus({Field::amount("saleprice2"), Field::amount("bsaleprice")});
}

// One row for each unit and employee, whose other fields are those of its first line.
class Tally {
public:
    explicit Tally(Schema schema) : rows_(std::move(schema)) {}

    void add(const Record& line, const Record& application, const Category& category)
    {
        // The row count is taken before the append, so it is the index of the row about to be
        // added. The first pair gets 0 and the next new pair 1, while a later line of the first
        // pair finds 0 again.
        const auto [place, isFirst] =
            places_.try_emplace({line.text("mdeptno"), line.text("salesno")}, rows_.size());
        // The copied line brings its own saleprice, which the loop below would add a second time,
        // so it starts from 0. The mark stays that of the first line, whatever categories follow.
        if (isFirst)
            rows_.appendCopy(line)
                .take(application, applicationFields)
                .set({{"gmark", category.mark}, {"saleprice", 0}});
        Record& row = rows_[place->second];
        for (const QString& column : category.columns)
            row.set(column, row.number(column) + line.number("saleprice"));
    }

    // Sorting moves the rows away from the indexes in places_, so nothing may be added afterwards;
    // the call uses up the tally.
    Table rows() &&
    {
        rows_.sortBy({"mdeptno", "salesno"});
        return std::move(rows_);
    }

private:
    Table rows_;
    std::map<std::pair<QString, QString>, int> places_;
};

Table tallyLines(Store& store, const subsidy::LineSelection& selection, const RegisterRequest& request,
                 const subsidy::SchoolLevels& levels)
{
    const Query applications = store.from("SEAPITEM").columns(applicationFields);
    const Record none(applications.schema());

    Tally tally(registerSchema(store.catalogue()));
    selection.linesOf(store, "SEPITEM").forEach([&](const Record& payout) {
        // Starts from a copy of the query, so the conditions of one payout do not pile up on the
        // next.
        const Record application = Query(applications)
                                       .equal("tradeno", payout["btradeno"])
                                       .equal("pkno", payout["pkno2"])
                                       .first()
                                       .value_or(none);
        tally.add(payout, application, categoryOf(payout, application, request, levels));
    });
    // Allocations come after the payouts, so an employee with both in a unit keeps the payout's
    // mark. They leave saleprice alone, which stays 0 for someone with allocations only.
    const Category allocated{"b", {"saleprice2", "bsaleprice"}};
    selection.linesOf(store, "SEBITEM").forEach([&](const Record& allocation) {
        tally.add(allocation, none, allocated);
    });
    return std::move(tally).rows();
}

void addNames(Store& store, Table& rows)
{
    addEmployeeFields(store, rows, {"salesname", "idno", "birthdate"});
    const Table units = store.from("MDEPT").columns({"mdeptno", "mdeptname"}).rows();
    const QHash<QString, Record> byCode = units.indexBy("mdeptno");
    // A unit code missing from MDEPT gets a blank name, and the row stays.
    rows.addField(units.schema()["mdeptname"], [&](const Record& row) {
        return byCode.value(row.text("mdeptno"), Record(units.schema()))["mdeptname"];
    });
}

Values itemTitles(Store& store, const RegisterRequest& request)
{
    Values titles{{numbered("lcOthname", otherSubsidies), "其它補助"}};
    // A blank item still uses up its number, so the titles stay level with the columns that
    // categoryOf counts.
    for (int column = 1; const QString& item : request.items)
        titles[numbered("lcOthname", column++)] =
            item.isEmpty() ? Value() : store.lookup("SEITEM", "seitemno", item, "seitname");
    return titles;
}

} // namespace

Report checkRegister(Store& store, const RegisterRequest& request)
{
    // The selection needs a Gregorian year: 113 in the ROC calendar becomes 2024. The year as
    // typed is kept for lcYear.
    const int year = Value(request.year).integer() + (request.dates == DateFormat::Roc ? rocYearOffset : 0);
    // Made before the first read and held until the return, so it spans the lines, names and
    // titles alike.
    const Snapshot snapshot(store);
    const subsidy::SchoolLevels levels(store);
    const subsidy::LineSelection selection{.period = {QDate(year, 1, 1), QDate(year, 12, 31)},
                                           .employees = request.employees,
                                           .units = request.units};
    Table rows = tallyLines(store, selection, request, levels);
    addNames(store, rows);

    Values values{{"lcYear", request.year}, {"lnYear", year}};
    values.merge(itemTitles(store, request));
    values.merge(levels.titles());
    // Both halves are tallied alike and differ only in layout.
    return selection.report(request.secondHalf ? "rptottax2" : "rptottax", std::move(rows),
                            std::move(values));
}

} // namespace semox::tax
