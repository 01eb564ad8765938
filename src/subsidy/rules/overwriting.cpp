#include "subsidy/rules/overwriting.h"

namespace semox::subsidy {

void overwrite(Store& store, const Document& document)
{
    const DocumentShape headerOnly{document.shape().master};
    const QString& lines = document.lines().view();

    Transaction transaction(store);
    auto stored = document.isNew() ? Document(store.catalogue(), headerOnly)
                                   : Document::find(store, headerOnly, document.key());
    if (!stored)
        throw StoreFailure(QString("單號 %1 已被其他工作站刪除").arg(document.key()));
    stored->header().take(document.header());
    stored->save(store);
    store.from(lines).equal("tradeno", document.key()).remove();
    store.insertAll(lines, document.lines());
    transaction.commit();
}

} // namespace semox::subsidy
