// The rows of a view as a screen edits them: a table that remembers what it fetched.
#pragma once

#include "platform/store/store.h"

namespace semox {

enum class Conflicts {
    LastWins, // changed fields are written whatever another workstation stored meanwhile
    Refuse,   // the save fails when a key or changed field no longer holds what was fetched
};

// Edit it as any table. A row with id 0, or with an id that an earlier row has, is new; a fetched row
// that is no longer there has been deleted.
class WorkingCopy : public Table {
public:
    WorkingCopy() = default;
    // Without rows.
    WorkingCopy(const Catalogue& catalogue, Name view);
    WorkingCopy(Name view, Table fetched);

    const QString& view() const { return view_; }
    const Table& fetched() const { return fetched_; }
    void revert();

    // Writes what changed, all or nothing: deletes, then the changed fields, then new rows, which get
    // their ids. A row is found by its id, or else as the first later, unclaimed row with the fetched key. A
    // changed row that is gone throws StoreFailure; a deleted one that is gone is no fault. A view that
    // does not write is left alone. Fetch again before saving a second time.
    void save(Store& store, Conflicts conflicts = Conflicts::LastWins);
    // The id under which a fetched row is on file now, found as a save finds it; 0 when it is gone.
    qint64 storedId(Store& store, const Record& fetchedRow) const;

private:
    QString view_;
    Table fetched_;
};

} // namespace semox
