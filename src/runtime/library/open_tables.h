// The tables that a site program has open: those of the data file, and free tables, which are files of
// their own (<name>.db).
#pragma once

#include "platform/store/presence.h"
#include "platform/store/store.h"

namespace semox::library {

struct OpenTable {
    QString alias;
    QString name;                           // in its file
    std::unique_ptr<PresenceLock> presence; // these three of a free table only
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<Store> ownStore;
    std::unique_ptr<PresenceLock::Exclusive> exclusive;
    // A lock is a transaction on the table's file, shared with the other locked tables of that file.
    std::shared_ptr<Transaction> lock;
    qint64 rowId = 0; // the current row, if any

    Store& store() const;
    Query query() const { return store().from(name); }
    // Stores what was written under the lock.
    void unlock();
};

class OpenTables {
public:
    enum class Use { Shared, Exclusive };

    // A table of the data file, or else the free table of that path. It becomes the current one.
    OpenTable& open(const QString& name, Use use, const QString& alias = {});
    // Makes an empty free table and opens it; the current one stays current.
    OpenTable& create(const QString& path, const Schema& fields, const QString& alias = {});
    bool isOpen(const QString& name) const;
    // These throw Failure when there is no such table.
    OpenTable& operator[](const QString& name) const;
    OpenTable& current() const;

    void select(const QString& name) { current_ = (*this)[name].alias; }
    void lock(OpenTable& table);
    void close(const QString& name);
    // Every table open on that free table's file, under whatever alias.
    void closeFile(const QString& path);
    // What is still locked is stored, or else taken back.
    void closeAll(bool store);

private:
    std::map<QString, std::unique_ptr<OpenTable>> tables_;
    QString current_;
};

// "saleprice N(14,4)", with the types C, V, N, I, D, L, M and G. Throws Failure.
Field fieldFromDefinition(const QString& definition);

} // namespace semox::library
