/*
 * Reads the TOML of a layout and reports mistakes as a LayoutFault with a line number and words
 * for the person who edits it. parseToml makes the tree. A Section reads one table of it by key
 * and hands out Entry objects, which check and convert single values. Both hold plain pointers
 * into the tree and the design, so these must outlive them. A Section notes the keys it is asked
 * for, and finish, called after the last read, refuses the rest. Names used in templates,
 * expressions and conditions are collected in the design's mentions.
 */
#include "platform/report/section.h"

#include "platform/report/layout.h"

#include <QRegularExpression>

namespace semox::report {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The parser's own words, as someone who edits a layout can act on them.
QString syntaxProblem(const QString& said)
{
    const auto says = [&](const char* words) {
        return said.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // The first match wins, so the order of these tests counts: a message that speaks of both an
    // end-of-file and a digit is told as an unclosed quote or bracket.
    if (says("redefine") || says("already"))
        return "同一個名稱寫了兩次,請刪去其中一個";
    if (says("control character") || said.contains(QRegularExpression(R"(saw '\\[ux])")))
        return "有看不見的控制字元,請刪去";
    if (says("end-of-file") || says("unterminated"))
        return "引號或括號沒有結束,請補上";
    if (says("escape"))
        return "文字中的反斜線寫法有誤,請寫成兩個反斜線,或改用單引號";
    if (says("digit") || says("underscore") || says("zeroes") || says("exponent") || says("numeric"))
        return "數字的寫法有誤";
    if (says("expected '='"))
        return "名稱之後應接等號";
    if (says("value type"))
        return "等號之後的值寫法有誤,文字請加上引號";
    return "寫法不合格式,請檢查引號、括號及等號";
}

} // namespace

toml::table parseToml(const QString& text, const QString& layout)
{
    try {
        return toml::parse(text.toStdString());
    } catch (const toml::parse_error& error) {
        const QString said = fromUtf8(error.description());
        throw LayoutFault(
            layout, int(error.source().begin.line),
            QString("語法錯誤,第 %1 個字附近%2").arg(error.source().begin.column).arg(syntaxProblem(said)),
            said);
    }
}

int Entry::line() const
{
    // A node that was not read from text has no position in toml++ and gives 0, which is raised to
    // the first line.
    return std::max(1, int(node_->source().begin.line));
}

void Entry::fault(const QString& problem) const
{
    throw LayoutFault(design_->name, line(), problem);
}

QString Entry::text() const
{
    // A bare whole number also passes as text, so 5 reads the same as "5".
    if (const auto whole = node_->as_integer())
        return QString::number(whole->get());
    if (!isText())
        fault("這裡應為加上引號的文字");
    return fromUtf8(node_->as_string()->get());
}

bool Entry::flag() const
{
    if (!isFlag())
        fault("這裡應為 true 或 false");
    return node_->as_boolean()->get();
}

double Entry::number(double least, double most) const
{
    const auto value = node_->value<double>();
    // Written as a negated range test so that nan, for which both comparisons are false, is
    // refused too.
    if (!value || !(least <= *value && *value <= most))
        fault(QString("這裡應為 %1 至 %2 的數字").arg(least).arg(most));
    return *value;
}

int Entry::count(int least) const
{
    if (!node_->is_integer())
        fault("這裡應為整數");
    // number keeps its default upper limit of 2000 here, so the cast to int cannot overflow.
    return int(number(least));
}

int Entry::choice(const QStringList& words) const
{
    const qsizetype position = words.indexOf(text());
    if (position < 0)
        fault("這裡應為 " + words.join("、") + " 之一");
    return int(position);
}

std::vector<Entry> Entry::list() const
{
    if (!isList())
        return {*this};
    std::vector<Entry> entries;
    for (const toml::node& element : *node_->as_array())
        entries.emplace_back(element, *design_, suffix_);
    return entries;
}

std::vector<double> Entry::numbers(size_t size, double least) const
{
    std::vector<double> numbers;
    for (const Entry& entry : list())
        numbers.push_back(entry.number(least));
    if (numbers.size() != size)
        fault(QString("這裡應有 %1 個數字").arg(size));
    return numbers;
}

Width Entry::width() const
{
    if (!isText())
        return {number(1), 0};
    // "*" gives 1 and "2*" gives 2. Text without a star, or with something other than a number
    // before it, gives 0 and is refused below.
    const double share = text() == "*" ? 1 : text().endsWith('*') ? text().chopped(1).toDouble() : 0;
    if (!(share > 0 && share < 1000))
        fault("寬度應為公釐數，或 \"*\"、\"2*\" 這樣的比例");
    return {0, share};
}

template <typename Parse>
auto Entry::parsed(Parse parse, const QString& written) const
{
    // A # counts only right after a letter, digit or underscore: with the suffix 2, amt# becomes
    // amt2, while the # in "# 1" stays.
    static const QRegularExpression placeholder("(?<=[A-Za-z0-9_])#");
    try {
        return parse(suffix_.isEmpty() ? written : QString(written).replace(placeholder, suffix_));
    } catch (const Failure& failure) {
        // The parser is given only the text, so the layout's name and the line are added here.
        fault(failure.message());
    }
}

void Entry::mention(const std::vector<Term>& terms) const
{
    // paginate later looks up each of these terms in the data and reports an unknown one at the
    // line noted here.
    for (const Term& term : terms)
        design_->mentions.push_back({term, line()});
}

Template Entry::asTemplate(const QString& written) const
{
    Template result = parsed(parseTemplate, written);
    mention(termsOf(result));
    return result;
}

Expression Entry::expression() const
{
    Expression result = parsed(parseExpression, text());
    mention(result);
    return result;
}

Condition Entry::condition() const
{
    if (isFlag())
        return Condition::constant(flag());
    Condition result = parsed(parseCondition, text());
    mention(termsOf(result));
    return result;
}

Section::Section(const Entry& entry) : entry_(entry), table_(entry.node_->as_table())
{
    if (!table_)
        entry.fault("這裡應為 { 名稱 = 值 } 形式的設定");
}

std::optional<Entry> Section::find(std::string_view key)
{
    // Noted whether or not the key is there. The other reading methods all go through here, which
    // is what lets finish tell the unknown keys.
    asked_.emplace(key);
    if (const toml::node* node = table_->get(key))
        return Entry(*node, *entry_.design_, entry_.suffix_);
    return {};
}

Entry Section::require(std::string_view key)
{
    if (const auto entry = find(key))
        return *entry;
    entry_.fault("缺少 " + fromUtf8(key));
}

std::vector<Entry> Section::list(std::string_view key)
{
    const auto entry = find(key);
    return entry ? entry->list() : std::vector<Entry>();
}

bool Section::flag(std::string_view key, bool otherwise)
{
    const auto entry = find(key);
    return entry ? entry->flag() : otherwise;
}

double Section::number(std::string_view key, double otherwise, double least)
{
    const auto entry = find(key);
    // The fallback is returned unchecked, so a caller may pass one below least.
    return entry ? entry->number(least) : otherwise;
}

int Section::count(std::string_view key, int otherwise)
{
    const auto entry = find(key);
    return entry ? entry->count() : otherwise;
}

Template Section::text(std::string_view key)
{
    const auto entry = find(key);
    return entry ? entry->asTemplate() : Template();
}

Condition Section::condition(std::string_view key, bool otherwise)
{
    const auto entry = find(key);
    return entry ? entry->condition() : Condition::constant(otherwise);
}

void Section::finish() const
{
    for (const auto& [key, node] : *table_) {
        // This Entry is made from the unknown key's value, so the fault points at that line and
        // not at the start of the section.
        if (!asked_.contains(key.str()))
            Entry(node, *entry_.design_).fault("這裡沒有 " + fromUtf8(key.str()) + " 這項設定");
    }
}

} // namespace semox::report
