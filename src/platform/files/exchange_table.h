// Exchange tables: rows in the published .DBF format, in Big5, by which installations pass data to each
// other.
#pragma once

#include "platform/values/table.h"

namespace semox {

struct ExchangeFiles {
    QByteArray table;
    QByteArray memos; // only of a table with memo or picture fields
};

// "1226B1.FPT" beside "1226B1.DBF".
QString memoFileOf(const QString& tablePath);

// Told of a value that the format cannot carry: a character outside Big5 becomes a question mark, and a
// number loses the decimals for which its width has no room.
using ValueAltered = std::function<void(const Record&, const Field&)>;

ExchangeFiles encodeExchangeTable(const Table& rows, QDate written, const ValueAltered& altered);

// The rows that are not marked deleted. A field of a type that is not known here is read as its bytes.
// Nothing in the files is trusted: these throw Failure for whatever is amiss.
Table decodeExchangeTable(const ExchangeFiles& files);
Table readExchangeTable(const QString& path);

} // namespace semox
