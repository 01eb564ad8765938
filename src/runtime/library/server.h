// _xconnectionid: the program's one connection to a database server, through ODBC.
#pragma once

#include "platform/values/value.h"

#include <vector>

namespace semox::server {

class ServerFailure : public Failure {
public:
    using Failure::Failure;
};

struct Login {
    QString server;
    QString database;
    QString user;
    QString password;
};

// A value that could end its own entry is quoted.
QString connectionText(const Login& login);

// When this fails, an earlier connection stays as it is. The password is not kept.
bool connect(const Login& login);
void disconnect();
bool isConnected();

// Columns go by their names in lower case. A null is the empty value of its column's kind.
struct Result {
    Values blank;
    std::vector<Values> rows;
};

// These throw ServerFailure. Every value is bound.
Result run(const QString& sql, const std::vector<Value>& bound = {});
// The rows of a table that have these keys. Names must be plain ones, or Failure is thrown.
Result select(const QString& table, const QString& column, const Values& keys);

// Whether it succeeded.
bool begin();
bool commit();

} // namespace semox::server
