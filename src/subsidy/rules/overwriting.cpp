/*
 * Replaces a stored document by the one in memory. The header is read again inside the transaction
 * and takes over the new fields. Then all lines under the number are deleted and the document's
 * own inserted, so lines that another workstation has added since go too.
 */
#include "subsidy/rules/overwriting.h"

namespace semox::subsidy {

Document storedHeader(Store& store, const Document& document)
{
    const DocumentShape headerOnly{document.shape().master};
    if (document.isNew())
        return {store.catalogue(), headerOnly};
    if (auto stored = Document::find(store, headerOnly, document.key()))
        return std::move(*stored);
    throw StoreFailure(QString("單號 %1 已被其他工作站刪除").arg(document.key()));
}

void overwrite(Store& store, const Document& document)
{
    const QString& lines = document.lines().view();

    Transaction transaction(store);
    Document stored = storedHeader(store, document);
    stored.header().take(document.header());
    stored.save(store);
    store.from(lines).equal("tradeno", document.key()).remove();
    store.insertAll(lines, document.lines());
    transaction.commit();
}

} // namespace semox::subsidy
