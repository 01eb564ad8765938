// Damage to a data file of the kinds that a disk or a crash can leave, made byte by byte where SQLite keeps
// the pages of a table or an index, for tests of whatever must find it. No connection may hold the file open.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace semox::damage {

// The pages of a table or an index, as SQLite lists them.
std::vector<qint64> pagesOf(const QString& file, const QString& object);

// Rewrites the first place where `from` lies in the pages of a table or an index; false when it lies nowhere
// there. The two must be as long.
bool replaceIn(const QString& file, const QString& object, const QByteArray& from, const QByteArray& to);

// Fills a page with bytes that no page holds.
void overwritePage(const QString& file, qint64 page);

// Lets the list of free pages name a page that is in use. The file must have free pages.
void freeListNames(const QString& file, qint64 page);

} // namespace semox::damage
