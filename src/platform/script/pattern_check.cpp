#include "platform/script/pattern_check.h"

#include <algorithm>
#include <vector>

namespace semox {

// A parenthesis inside a character class or after a backslash is a character; a group ends at the next
// unescaped ')' outside a class. A group counts as repeated when it or a group around it is followed by a
// quantifier. Malformed patterns are measured as far as they go: the engine refuses them itself.
QString checkPattern(QStringView pattern)
{
    std::vector<int> uncounted{0}; // groups within each open group that no quantifier has counted yet
    int deepest = 0;
    int repeated = 0;
    bool inClass = false;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        const QChar c = pattern[at];
        if (c == u'\\') {
            ++at;
        } else if (inClass) {
            inClass = c != u']';
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'(') {
            uncounted.push_back(0);
            deepest = std::max(deepest, int(uncounted.size()) - 1);
        } else if (c == u')' && uncounted.size() > 1) {
            const int group = uncounted.back() + 1;
            uncounted.pop_back();
            const QChar next = at + 1 < pattern.size() ? pattern[at + 1] : QChar();
            if (next == u'*' || next == u'+' || next == u'?' || next == u'{')
                repeated += group;
            else
                uncounted.back() += group;
        }
    }
    if (deepest > mostNestedGroups)
        return QString("正規表示式中的括號一層套一層超過 %1 層,無法處理,請簡化").arg(mostNestedGroups);
    if (repeated > mostRepeatedGroups)
        return QString("正規表示式中重複比對的括號超過 %1 組,無法處理,請簡化").arg(mostRepeatedGroups);
    return {};
}

} // namespace semox
