/*
 * Keeps the rows as they were fetched beside a copy that can be edited, and writes the difference
 * between the two to the view's table in one transaction. Rows are paired by id: those missing
 * from the copy are removed, paired ones are updated in their changed columns, and the rest are
 * inserted. Where a fetched row is no longer stored under its id, a newer row with the same key is
 * taken in its place.
 */
#include "platform/store/working_copy.h"

#include "platform/store/row_writer.h"

#include <unordered_set>

namespace semox {
namespace {

// Finds a fetched row that another workstation has deleted and entered again. Rows that were fetched with
// it or are older than it are its twins, not itself.
class Successors {
public:
    Successors(Store& store, const ViewDef& view, const Table& fetched)
        : store_(store), view_(view), fetched_(fetched)
    {
    }

    // Returns 0 when there is no successor. Suppose rows 5 and 7 were fetched with the same key,
    // and 5 was deleted and entered again as 9: the search starts above 5, passes over 7 because
    // it was fetched, and returns 9. A second claim cannot get 9 again.
    qint64 claim(const Record& gone)
    {
        const auto wasFetched = [&](const QString& key) { return gone.schema().has(key); };
        // Without its full key a row cannot be recognised, and with no key at all every newer row
        // would seem to match.
        if (view_.keys.isEmpty() || !std::ranges::all_of(view_.keys, wasFetched))
            return 0;
        // Filled at the first claim only, since most saves need none.
        if (claimed_.empty()) {
            for (const Record& row : fetched_)
                claimed_.insert(row.id());
        }
        Query sameKey = store_.from(view_.table).columns(view_.keys).above("_id", gone.id());
        for (const QString& key : view_.keys)
            sameKey.equal(key, gone[key]);
        for (const Record& row : sameKey.rows()) {
            if (claimed_.insert(row.id()).second)
                return row.id();
        }
        return 0;
    }

private:
    Store& store_;
    const ViewDef& view_;
    const Table& fetched_;
    std::unordered_set<qint64> claimed_;
};

// One save of a working copy.
class Saving {
public:
    Saving(Store& store, const WorkingCopy& copy, Conflicts conflicts)
        : store_(store), copy_(copy), view_(store.catalogue().view(copy.view())), conflicts_(conflicts),
          writer_(store, view_, copy.schema()), successors_(store, view_, copy.fetched())
    {
    }

    // The id of each row afterwards.
    std::vector<qint64> write()
    {
        std::unordered_map<qint64, const Record*> unmatched(copy_.fetched().size());
        for (const Record& row : copy_.fetched())
            unmatched.emplace(row.id(), &row);
        std::vector<const Record*> originals;
        for (const Record& row : copy_) {
            // Extracting lets each original be used once: a second row with the same id counts as
            // new. What stays in the map has been deleted from the copy.
            const auto match = unmatched.extract(row.id());
            originals.push_back(match && row.id() != 0 ? match.mapped() : nullptr);
        }

        // Removals go first, so that a key they free can be used again by the updates and inserts.
        for (const Record& row : copy_.fetched()) {
            if (row.id() != 0 && unmatched.contains(row.id()))
                remove(row);
        }
        std::vector<qint64> ids(originals.size());
        for (int row = 0; row < copy_.size(); ++row) {
            if (originals[row])
                ids[row] = update(*originals[row], copy_[row]);
        }
        // Inserts go last; otherwise a claim during the updates could take a row that this save
        // has just entered for a successor.
        for (int row = 0; row < copy_.size(); ++row) {
            if (!originals[row])
                ids[row] = writer_.insert(copy_[row]);
        }
        return ids;
    }

private:
    void remove(const Record& original)
    {
        // With no changed columns, the conflict check compares the key fields alone.
        changed_.clear();
        checkConflict(original.id(), original);
        // The second result is ignored: a row that somebody else has already deleted does not stop
        // the save, whereas an update of it does.
        if (!writer_.remove(original.id()))
            writer_.remove(successors_.claim(original));
    }

    qint64 update(const Record& original, const Record& row)
    {
        // The comparison below goes by column position, so both records must first have the copy's
        // schema. Each of these calls settles one of them, and the recursion ends there.
        if (original.schema() != copy_.schema())
            return update(inOwnSchema(original), row);
        if (row.schema() != copy_.schema())
            return update(original, Record(original).take(row));

        changed_.clear();
        int position = 0;
        for (const RowWriter::Column& column : writer_.columns()) {
            if (row.at(column.source) != original.at(column.source))
                changed_.push_back(position);
            ++position;
        }
        // An unchanged row is neither checked nor written, even if it has been deleted meanwhile.
        if (changed_.empty() || updateAt(original.id(), original, row))
            return original.id();
        if (const qint64 id = successors_.claim(original); updateAt(id, original, row))
            return id;
        throw rowDeleted(store_, view_.table, keyOf(original));
    }

    bool updateAt(qint64 id, const Record& original, const Record& row)
    {
        checkConflict(id, original);
        return writer_.update(id, row, changed_);
    }

    void checkConflict(qint64 id, const Record& original) const
    {
        if (conflicts_ == Conflicts::LastWins)
            return;
        // Only the keys and the columns about to be written count. If one clerk changes a price
        // and another the remark of the same row, both changes stand.
        QStringList compared = view_.keys;
        for (const int position : changed_)
            compared << writer_.columns()[position].field->name;
        const std::optional<Record> stored = store_.from(view_.table).withId(id).first();
        const auto differs = [&](const QString& field) { return (*stored)[field] != original[field]; };
        // A missing row is no conflict here; the caller sees it when the write finds nothing.
        if (stored && std::ranges::any_of(compared, differs))
            throw rowChanged(store_, view_.table, keyOf(original));
    }

    // How the clerk knows the row: by its key fields, as far as they were fetched.
    QString keyOf(const Record& row) const
    {
        QStringList key;
        for (const QString& field : view_.keys)
            if (row.schema().has(field) && !row.isEmpty(field))
                key << row[field].text();
        return key.join(u' ');
    }

    Record inOwnSchema(const Record& original) const
    {
        Record widened(copy_.schema());
        // The id is set apart from the fields, because the update and any claim go by it.
        widened.take(original).setId(original.id());
        return widened;
    }

    Store& store_;
    const WorkingCopy& copy_;
    const ViewDef& view_;
    Conflicts conflicts_;
    RowWriter writer_;
    Successors successors_;
    std::vector<int> changed_; // of the row in hand, as positions in the writer's columns
};

} // namespace

WorkingCopy::WorkingCopy(const Catalogue& catalogue, Name view)
    : WorkingCopy(view, Table(catalogue.schema(view)))
{
}

WorkingCopy::WorkingCopy(Name view, Table fetched)
    : Table(fetched), view_(view.toString()), fetched_(std::move(fetched))
{
}

void WorkingCopy::revert()
{
    clear();
    for (const Record& row : fetched_)
        appendCopy(row).setId(row.id());
}

void WorkingCopy::save(Store& store, Conflicts conflicts)
{
    // A view that writes nothing is passed over without an error.
    if (!store.catalogue().view(view_).writes)
        return;
    Transaction transaction(store);
    // If this throws, the transaction rolls back as it goes out of scope. The ids are set only
    // after the commit, so a failed save leaves the copy with its old ones.
    const std::vector<qint64> ids = Saving(store, *this, conflicts).write();
    transaction.commit();
    for (int row = 0; row < size(); ++row)
        (*this)[row].setId(ids[row]);
}

// Gives the id under which the row is stored now, or 0 when neither it nor a successor is there.
qint64 WorkingCopy::storedId(Store& store, const Record& fetchedRow) const
{
    const ViewDef& view = store.catalogue().view(view_);
    if (store.from(view.table).withId(fetchedRow.id()).exists())
        return fetchedRow.id();
    return Successors(store, view, fetched_).claim(fetchedRow);
}

} // namespace semox
