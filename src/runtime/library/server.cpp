/*
 * Keeps one ODBC connection under a name in Qt's list and turns values into bound parameters and
 * fetched rows back into values. A new login is opened under a name of its own and takes the place
 * of the current connection only once it is open. Statements find the connection by that name each
 * time: select builds its text and hands it to run. Without a connection run throws, while begin
 * and commit answer false.
 */
#include "runtime/library/server.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace semox::server {
namespace {

QString connectionName; // in Qt's list of connections; empty while there is none

QSqlDatabase connection()
{
    if (!isConnected())
        throw ServerFailure("尚未連結資料庫伺服器");
    // The false stops Qt from reopening a closed connection here; open() has cleared the text that
    // this would need.
    return QSqlDatabase::database(connectionName, false);
}

QString quotedValue(const QString& typed)
{
    static const QRegularExpression special("[;={}]");
    QString value = typed.trimmed();
    // A value with one of the special characters goes in braces, with its closing braces doubled:
    // a;b} becomes {a;b}}}. Without them the semicolon would start the next entry of the
    // connection text.
    return value.contains(special) ? '{' + value.replace('}', "}}") + '}' : value;
}

QString plainName(const QString& name)
{
    // Names cannot be bound as parameters, so they are checked before they are joined into the
    // statement. The whole name must match: dbo.orders passes, while 1a and "a b" are refused.
    static const QRegularExpression plain(R"(\A[\p{L}_][\p{L}\d_.]*\z)");
    if (!name.trimmed().contains(plain))
        throw Failure("不是資料表或欄位的名稱:" + name);
    return name.trimmed();
}

QVariant toVariant(const Value& value)
{
    if (value.isDate())
        return value.isEmpty() ? QVariant(QMetaType::fromType<QDate>()) : value.date();
    if (value.isLogical())
        return value.logical();
    if (value.isBytes())
        return value.bytes();
    // 3.00 is bound as the integer 3; 2.5 differs from its whole part and goes on to be bound as
    // text.
    if (value.isNumber() && value.number() == value.integer())
        return value.integer();
    return value.text(); // the server reads a fraction from its digits, exactly
}

Value toValue(const QVariant& held, QMetaType type)
{
    constexpr int decimalsKept = 6;
    switch (type.id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return held.toDate();
    case QMetaType::Bool:
        return held.toBool();
    case QMetaType::QByteArray:
        return Value(held.toByteArray());
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QTime:
        return withoutTrailingBlanks(held.toString());
    default:
        // The digits are read as they came. Only text that parse refuses takes the way through a
        // double, where 0.1234567 is first written as 0.123457.
        return Decimal::parse(held.toString())
            .value_or(Decimal::leading(QString::number(held.toDouble(), 'f', decimalsKept)));
    }
}

bool open(const QString& name, const Login& login)
{
    QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", name);
    database.setDatabaseName(connectionText(login));
    // With this policy Qt fetches numbers as text, which lets toValue read their digits without
    // rounding.
    database.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const bool opened = database.open();
    // The text holds the password, and Qt's list shares this object's data, so clearing it here
    // clears it there too. The handle ends with this function, because Qt wants none left when
    // connect removes a failed name.
    database.setDatabaseName({});
    return opened;
}

} // namespace

QString connectionText(const Login& login)
{
    return "DRIVER=SQL SERVER;SERVER=" + quotedValue(login.server) + ";UID=" + quotedValue(login.user) +
           ";PWD=" + quotedValue(login.password) + ";DATABASE=" + quotedValue(login.database);
}

bool connect(const Login& login)
{
    static int attempts = 0;
    // Each attempt gets a new name, server1, then server2, because addDatabase with a name in use
    // would drop the connection that has it.
    const QString name = QString("server%1").arg(++attempts);
    if (!open(name, login)) {
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    // disconnect() removes whatever connectionName holds, so the new name may be stored only after
    // it.
    disconnect();
    connectionName = name;
    return true;
}

void disconnect()
{
    if (isConnected())
        QSqlDatabase::removeDatabase(std::exchange(connectionName, {}));
}

bool isConnected()
{
    return !connectionName.isEmpty();
}

Result run(const QString& sql, const std::vector<Value>& bound)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const bool prepared = query.prepare(sql);
    for (const Value& value : bound)
        query.addBindValue(toVariant(value));
    if (!prepared || !query.exec())
        throw ServerFailure("資料庫伺服器無法執行此指令:" + query.lastError().databaseText());

    const QSqlRecord columns = query.record();
    // The column's type comes from the record and not from the value, so a null still gets its
    // column's kind. The blank row is made the same way, from nulls alone.
    const auto read = [&](bool blank) {
        Values row;
        for (int column = 0; column < columns.count(); ++column)
            row[columns.fieldName(column).toLower()] =
                toValue(blank ? QVariant() : query.value(column), columns.field(column).metaType());
        return row;
    };
    Result result{read(true)};
    // For a statement that returns no rows, such as an update, next() is not called and the result
    // has no rows.
    while (query.isSelect() && query.next())
        result.rows.push_back(read(false));
    return result;
}

Result select(const QString& table, const QString& column, const Values& keys)
{
    // At least one key is needed, since WHERE is written in any case. A key no with "A1  " in
    // table orders gives SELECT * FROM orders WHERE no = ? with "A1" bound; tests and bound must
    // grow in step, as parameters go by position.
    QStringList tests;
    std::vector<Value> bound;
    for (const auto& [field, value] : keys) {
        tests << plainName(field) + " = ?";
        bound.push_back(value.isText() ? withoutTrailingBlanks(value.text()) : value);
    }
    return run("SELECT " + (column == "*" ? column : plainName(column)) + " FROM " + plainName(table) +
                   " WHERE " + tests.join(" AND "),
               bound);
}

bool begin()
{
    return isConnected() && connection().transaction();
}

bool commit()
{
    return isConnected() && connection().commit();
}

} // namespace semox::server
