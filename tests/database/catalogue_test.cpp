#include "database/databases.h"
#include "platform/store/builder.h"
#include "platform/store/working_copy.h"
#include "support/office.h"
#include "support/printers.h"

using namespace semox;
using testing::ElementsAre;

namespace {

class Databases : public testing::Test {
protected:
    QString build()
    {
        const QString path = folder.filePath("semox.db");
        buildDatabase(path, catalogue(), [this](const QString& text) { status << text; });
        return path;
    }

    QTemporaryDir folder;
    QStringList status;
    Store store{build(), catalogue()};
};

// A row that passes the view's filter when the parameter is "K".
Record rowOf(Store& store, const ViewDef& view)
{
    Record row = store.blank(view.table);
    for (const Condition& condition : view.filter) {
        if (condition.values.empty())
            row.set(condition.field, "K");
        else if (condition.test != Condition::Test::NotEqual)
            row.set(condition.field, condition.values.front());
    }
    return row;
}

} // namespace

TEST_F(Databases, HoldEveryTableFieldAndView)
{
    QStringList counts;
    QStringList uncaptioned;
    int fields = 0;
    for (const DatabaseDef& database : catalogue().databases()) {
        counts
            << QString("%1 %2 %3").arg(database.name).arg(database.tables.size()).arg(database.views.size());
        for (const TableDef& table : database.tables) {
            fields += table.fields.size();
            if (table.caption.isEmpty())
                uncaptioned << table.name;
        }
    }
    EXPECT_THAT(uncaptioned, testing::IsEmpty());
    const Shortfall shortfall = shortfallIn(store.path(), catalogue(), catalogue());
    EXPECT_THAT(shortfall.missing + shortfall.incomplete, testing::IsEmpty());
    EXPECT_THAT(counts, ElementsAre("SA 80 126", "OI 3 5", "SE 13 25"));
    EXPECT_EQ(fields, 1401);

    const qsizetype finished = status.indexOf("Finished.");
    ASSERT_EQ(finished, 207);
    EXPECT_THAT((QStringList{status[1], status[80], status[81], status[206]}),
                ElementsAre("Creating table SALES...", "Creating table RETLAB...",
                            "Creating view SAITEM_V...", "Creating view TRCKKIND_SV..."));
}

TEST_F(Databases, EveryViewOpensAndOnlyTheEditableOnesWrite)
{
    for (const DatabaseDef& database : catalogue().databases()) {
        for (const ViewDef& view : database.views) {
            SCOPED_TRACE(view.name.toStdString());
            const Transaction neverCommitted(store);
            const Schema& columns = catalogue().schema(view.name);
            for (const QString& field : view.keys + view.order)
                EXPECT_TRUE(columns.has(field)) << field.toStdString();
            store.insert(view.table, rowOf(store, view));

            WorkingCopy copy(view.name, store.from(view.name, "K").rows());
            ASSERT_EQ(copy.size(), 1);
            const auto changed = std::ranges::find_if(columns, [&](const Field& field) {
                return field.type != Field::Type::Date && !view.unwritten.contains(field.name);
            });
            copy[0].set(changed->name, changed->isNumeric() ? Value(7) : Value("7"));
            copy.save(store);

            const bool editable = !view.name.endsWith("_SV") && !view.name.endsWith("_CV");
            EXPECT_EQ(store.from(view.table).first()->text(changed->name) == "7", editable);
        }
    }
}

TEST_F(Databases, OnlyApplicationsPayoutsAndAllocationsRefuseARepeatedKey)
{
    QStringList refusing;
    const Transaction neverCommitted(store);
    for (const DatabaseDef& database : catalogue().databases()) {
        for (const TableDef& table : database.tables) {
            store.insert(table.name, store.blank(table.name));
            try {
                store.insert(table.name, store.blank(table.name));
            } catch (const Failure&) {
                refusing << table.name;
            }
        }
    }
    EXPECT_THAT(refusing, ElementsAre("SEAPPLY", "SEPAY", "SEBPAY"));
}

TEST_F(Databases, ViewsKeepToTheirFixedFilters)
{
    for (const int kind : {3, 1, 2, 4})
        store.insert("SEAPPLY", {{"tradeno", QString("A%1").arg(kind)}, {"datakind", kind}});
    for (const QString kind : {"1", "2", "3"}) {
        EXPECT_THAT(listed(store.from("SEAPPLY" + kind + "_V").rows(), {"tradeno"}), ElementsAre("A" + kind));
        EXPECT_THAT(listed(store.from("SEAPPLY" + kind + "_SV", "").rows(), {"tradeno"}),
                    ElementsAre("A" + kind));
    }
    EXPECT_THAT(listed(store.from("SEAPPLY_SV", "A2").rows(), {"tradeno"}), ElementsAre("A2", "A3", "A4"));

    store.insert("DEPT", {{"deptno", "D1"}, {"deptname", "管理部"}});
    store.insert("SALES", {{"salesno", "E1"}, {"deptno", "D1"}, {"leftmark", 2}});
    store.insert("SALES", {{"salesno", "E2"}, {"deptno", "D1"}, {"leftmark", 1}});
    store.insert("SALES", {{"salesno", "E3"}, {"deptno", "gone"}});
    EXPECT_THAT(listed(store.from("SALES_SV", "").rows(), {"deptname"}), ElementsAre("管理部", ""));

    for (const auto& [code, sign] : {std::pair{"005", "+"}, {"010", "+"}, {"011", "-"}, {"012", ""}})
        store.insert("SITEM", {{"sitemno", code}, {"itemtype", sign}});
    EXPECT_THAT(listed(store.from("SITEMA_SV", "010").rows(), {"sitemno"}), ElementsAre("010"));
    EXPECT_THAT(listed(store.from("SITEMB_SV", "").rows(), {"sitemno"}), ElementsAre("011"));

    for (const char* number : {"A00012", "A00020"})
        store.insert("CHECKER", {{"tradeno", number}});
    EXPECT_THAT(listed(store.from("CHECKER_SV", "A0001").rows(), {"tradeno"}), ElementsAre("A00012"));
}

// Lines come in their view's order, whatever the order of saving, the stored order or the key.
TEST_F(Databases, LinesComeInTheirOwnOrder)
{
    const struct {
        const char* view;
        const char* header;
        const char* sorted;
        std::vector<Assignments> rows; // saved in this order
    } cases[] = {
        {"TAXITEM_V", "tradeno", "salesno", {{{"salesno", "E3"}}, {{"salesno", "E1"}}, {{"salesno", "E2"}}}},
        {"SATRAN_V",
         "salesno",
         "line_no",
         {{{"line_no", 3}, {"trplano", "A"}},
          {{"line_no", 1}, {"trplano", "C"}},
          {{"line_no", 2}, {"trplano", "B"}}}},
        {"CASHI_V", "tradeno", "line_no", {{{"line_no", 2}}, {{"line_no", 3}}, {{"line_no", 1}}}},
        {"USERITEM_V", "logno", "funno", {{{"funno", "09-01"}}, {{"funno", "01-02"}}, {{"funno", "01-01"}}}},
        {"DORGITEM_V",
         "orgno",
         "line_no",
         {{{"line_no", 2}, {"deptno", "D2"}},
          {{"line_no", 3}, {"deptno", "D1"}},
          {{"line_no", 1}, {"deptno", "D3"}}}},
    };
    for (const auto& [view, header, sorted, rows] : cases) {
        SCOPED_TRACE(view);
        const QString table = catalogue().view(view).table;
        for (Assignments row : rows) {
            row.push_back({header, "K"});
            store.insert(table, row);
        }
        store.insert(table, {{header, "other"}});
        const Table fetched = store.from(view, "K").rows();
        const QStringList order = listed(fetched, {sorted});
        EXPECT_EQ(order.size(), 3);
        EXPECT_TRUE(std::ranges::is_sorted(order)) << order.join(' ').toStdString();
    }
}

// The department's name and level stand beside a member for reading only, and a member whose department
// is gone is still listed.
TEST_F(Databases, AJoinedColumnIsNeverWritten)
{
    store.insert("DEPT", {{"deptno", "D1"}, {"deptname", "管理部"}, {"deptleve", 1}});
    store.insert("DORGITEM", {{"orgno", "K"}, {"line_no", 1}, {"deptno", "D1"}});
    store.insert("DORGITEM", {{"orgno", "K"}, {"line_no", 2}, {"deptno", "gone"}});

    WorkingCopy members("DORGITEM_V", store.from("DORGITEM_V", "K").rows());
    ASSERT_EQ(members.size(), 2);
    EXPECT_THAT((QStringList{members[0].text("deptname"), members[1].text("deptname")}),
                ElementsAre("管理部", ""));
    members[0].set({{"deptname", "改名"}, {"deptleve", 9}, {"remark", "留"}});
    members[1].set("remark", "仍在");
    members.save(store);

    EXPECT_EQ(store.from("DEPT").first()->text("deptname"), "管理部");
    EXPECT_EQ(store.from("DEPT").first()->integer("deptleve"), 1);
    EXPECT_THAT(listed(store.from("DORGITEM_V", "K").rows(), {"remark"}), ElementsAre("留", "仍在"));
}
