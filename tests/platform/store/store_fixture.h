// A small data file of its own for the tests of the store.
#pragma once

#include "platform/store/builder.h"
#include "platform/store/document.h"
#include "support/child.h"
#include "support/failures.h"
#include "support/printers.h"

#include <QTemporaryDir>

namespace semox {

// Describes the tables and views that the tests share. The parts differ on purpose: staff and unit
// numbers may repeat, bill numbers may not, and the lines have no index.
inline const Catalogue& smallCatalogue()
{
    using enum Condition::Test;
    // Built on the first call and kept until the program ends, so stores and documents can share
    // one catalogue by reference.
    static const Catalogue catalogue({DatabaseDef{
        "TEST",
        {
            {"UNIT", {Field::text("unitno", 6), Field::text("unitname", 10)}, {{"unitn", {"unitno"}}}},
            {"STAFF",
             {Field::text("no", 6), Field::text("unitno", 6), Field::number("pay", 7, 2), Field::date("end"),
              Field::logical("gone"), Field::memo("note"), Field::picture("photo")},
             {{"staffn", {"no"}}},
             {},
             "職員資料"},
            {"BILL", {Field::text("tradeno", 10), Field::amount("total")}, {{"billn", {"tradeno"}, true}}},
            {"LINE", {Field::text("billno", 10), Field::integer("line_no"), Field::amount("amount")}},
        },
        {
            {.name = "STAFF_V",
             .table = "STAFF",
             .join = Join{"UNIT", "unitno", {"unitname"}},
             .order = {"no"},
             .keys = {"no"},
             .writes = true,
             .unwritten = {"gone"}},
            {.name = "STAFF_SV",
             .table = "STAFF",
             .columns = {"no", "pay"},
             .filter = {{"no", AtOrAfter}, {"pay", NotEqual, {1.5_d}}, {"unitno", NotEqual, {"it's?"}}},
             .order = {"no"}},
            {.name = "BILL_V", .table = "BILL", .order = {"tradeno"}, .keys = {"tradeno"}, .writes = true},
            {.name = "LINE_V",
             .table = "LINE",
             .filter = {{"billno"}},
             .order = {"billno", "line_no"},
             .keys = {"billno", "line_no"},
             .writes = true},
        },
    }});
    return catalogue;
}

// Gives values of every kind as texts, such as "2.56" for a number or "F" for a logical, so one
// matcher serves for all fields.
inline QStringList column(const Table& rows, Name field)
{
    QStringList texts;
    for (const Record& row : rows)
        texts << row.text(field);
    return texts;
}

// Googletest makes a new object for each test, so each starts with an empty data file and no
// changes from another test.
class StoreFixture : public testing::Test {
protected:
    // Serves as the initializer of path, so that the file exists before the store opens it; it
    // relies on folder being ready.
    QString built(const QString& name) const
    {
        buildDatabase(folder.filePath(name), smallCatalogue());
        return folder.filePath(name);
    }

    // Inserts one row per number in the order given, duplicates included. Tests count on that
    // order when they name rows by id. Only no is set; the other fields get their empty values.
    void addStaff(const QStringList& numbers)
    {
        Table rows({Field::text("no")});
        for (const QString& no : numbers)
            rows.append({{"no", no}});
        store.insertAll("STAFF", rows);
    }

    // The order of these members matters: the folder must exist before the file is built, and the
    // file before the store opens. Destruction runs backwards, so the store closes before the
    // folder is deleted.
    QTemporaryDir folder;
    QString path = built("資料.db");
    Store store{path, smallCatalogue()};
};

} // namespace semox
