/*
 * Reads, saves and deletes a header row together with its lists of lines. Both kinds of write run
 * inside writeWhole, which turns a store failure into a SaveFailure that says which part failed.
 * Reading, saving and deleting share linkField to learn which column ties a line to its header.
 * The rows as fetched decide whether the document is new and which stored rows it stands for,
 * whatever was edited since.
 */
#include "platform/store/document.h"

#include "platform/store/connection.h"

namespace semox {
namespace {

constexpr int resultCodeLength = 11;

// Runs the writes in one transaction. They keep `part` at the master (0) or the list (from 1) in hand.
void writeWhole(Store& store, const std::function<void(int& part)>& write)
{
    int part = 0;
    try {
        Transaction transaction(store);
        write(part);
        // Every part has been written by now, so a failing commit is charged to the master.
        part = 0;
        transaction.commit();
    } catch (const StoreFailure& failure) {
        QString resultCode(resultCodeLength, u'1');
        // With two lists and a failure in the second, part is 2 and the code "11011111111". Lists
        // after the tenth share the last place.
        resultCode[std::min(part, resultCodeLength - 1)] = u'0';
        throw SaveFailure(failure.message(), resultCode, failure.detail());
    }
}

// The field in which a line holds its header's key.
QString linkField(const ViewDef& list, const DocumentShape& shape)
{
    // The condition without values is the one that waits for the view's parameter.
    const auto link =
        std::ranges::find_if(list.filter, [](const Condition& test) { return test.values.empty(); });
    return link == list.filter.end() ? shape.key : link->field;
}

Query linesUnder(Store& store, const DocumentShape& shape, const QString& list, const Value& key)
{
    return store.from(list).equal(linkField(store.catalogue().view(list), shape), key);
}

Table tableOf(const Record& row)
{
    Table table(row.schema());
    table.adopt(row);
    return table;
}

} // namespace

Document::Document(const Catalogue& catalogue, DocumentShape shape)
    : shape_(std::move(shape)), master_(catalogue, shape_.master)
{
    // header() needs row 0 to exist, while fetched() stays empty, which is what isNew() tests.
    master_.append();
    for (const QString& list : shape_.lists)
        lists_.emplace_back(catalogue, list);
}

Document::Document(Store& store, DocumentShape shape, const Record& header)
    : shape_(std::move(shape)), master_(shape_.master, tableOf(header))
{
    const Snapshot snapshot(store);
    for (const QString& list : shape_.lists)
        lists_.emplace_back(list, linesUnder(store, shape_, list, header[shape_.key]).rows());
}

std::optional<Document> Document::find(Store& store, const DocumentShape& shape, const Value& key)
{
    // Held until the constructor has read the lists, so that header and lines come from one state.
    const Snapshot snapshot(store);
    const std::optional<Record> header = store.find(shape.master, shape.key, key);
    if (!header)
        return std::nullopt;
    return Document(store, shape, *header);
}

WorkingCopy& Document::list(Name view)
{
    return const_cast<WorkingCopy&>(std::as_const(*this).list(view));
}

const WorkingCopy& Document::list(Name view) const
{
    const auto found =
        std::ranges::find_if(lists_, [&](const auto& list) { return sameName(list.view(), view); });
    if (found == lists_.end())
        throw Failure(QString("%1 沒有明細 %2").arg(shape_.master, view.toString()));
    return *found;
}

void Document::revert()
{
    master_.revert();
    for (WorkingCopy& list : lists_)
        list.revert();
}

void Document::save(Store& store, Conflicts conflicts)
{
    const QString& table = store.catalogue().view(shape_.master).table;
    writeWhole(store, [&](int& part) {
        const Value key = header()[shape_.key];
        // fetched() stays empty after a save, so saving the same new document twice finds its own
        // row here.
        if (isNew() && store.from(table).equal(shape_.key, key).exists())
            throw KeyTaken();
        // Even when only lines have changed, since they would be stored without a header.
        if (!isNew() && master_.storedId(store, fetchedHeader()) == 0)
            throw rowDeleted(store, table, fetchedHeader()[shape_.key].text());
        master_.save(store, conflicts);

        for (WorkingCopy& list : lists_) {
            ++part;
            list.setAll({{linkField(store.catalogue().view(list.view()), shape_), key}});
            list.save(store, conflicts);
        }
    });
}

void Document::remove(Store& store) const
{
    if (isNew())
        return;
    writeWhole(store, [&](int& part) {
        // A separate copy is emptied and saved, which deletes the stored row and leaves this
        // document's own rows and edits alone.
        WorkingCopy master(shape_.master, master_.fetched());
        master.clear();
        master.save(store);

        for (const QString& list : shape_.lists) {
            // Counts the lists passed over below as well, so that places in the result code follow
            // shape_.lists.
            ++part;
            if (store.catalogue().view(list).writes)
                linesUnder(store, shape_, list, fetchedHeader()[shape_.key]).remove();
        }
    });
}

} // namespace semox
