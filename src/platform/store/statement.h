// One use of a prepared statement. It lets go of the file when it ends or has given its last row.
#pragma once

#include "platform/store/connection.h"

namespace semox {

class Statement {
public:
    // The values may also be bound afterwards.
    Statement(Connection& connection, const Sql& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Positions count from 0. The first takes a value in its stored form, the second one that conforms.
    void bind(int position, const Value& stored);
    void bind(int position, const Field& field, const Value& value);

    bool next(); // false after the last row; the statement can then be run anew
    int run();   // the number of rows changed

    qint64 integer(int column) const;
    QString text(int column) const;
    // The first columns of the row, read by these fields.
    Record record(const Schema& schema, qint64 id = 0) const;

private:
    void check(int code) const;
    void bindText(int position, QStringView text);
    Value value(int column, const Field& field) const;

    Connection& connection_;
    Connection::Cache::node_type borrowed_;
    sqlite3_stmt* statement_;
    bool started_ = false;
};

} // namespace semox
