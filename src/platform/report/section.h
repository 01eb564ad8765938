// One table of a layout file, read key by key. A wrong value or an unknown key is a fault with its line.
#pragma once

#include "platform/report/design.h"

#include <set>
#include <toml++/toml.h>

namespace semox::report {

// Throws LayoutFault.
toml::table parseToml(const QString& text, const QString& layout);

// A value in a layout file.
class Entry {
public:
    // The names that its templates and conditions use are noted in the design.
    Entry(const toml::node& node, Design& design, QString suffix = {})
        : node_(&node), design_(&design), suffix_(std::move(suffix))
    {
    }

    [[noreturn]] void fault(const QString& problem) const;

    bool isText() const { return node_->is_string(); }
    bool isFlag() const { return node_->is_boolean(); }
    bool isList() const { return node_->is_array(); }

    QString text() const;
    bool flag() const;
    double number(double least = 0, double most = 2000) const;
    int count(int least = 1) const;
    // The position of the word among these.
    int choice(const QStringList& words) const;
    // A single value counts as a list of one.
    std::vector<Entry> list() const;
    std::vector<double> numbers(size_t size, double least = 0) const;
    Width width() const;
    Template asTemplate() const { return asTemplate(text()); }
    // A template that was put together from this value.
    Template asTemplate(const QString& written) const;
    Expression expression() const;
    Condition condition() const;

    // The same value, where # in a name stands for the suffix.
    Entry withSuffix(const QString& suffix) const { return {*node_, *design_, suffix}; }

private:
    friend class Section;

    int line() const;
    void mention(const std::vector<Term>& terms) const;
    template <typename Parse>
    auto parsed(Parse parse, const QString& written) const;

    const toml::node* node_;
    Design* design_;
    QString suffix_;
};

class Section {
public:
    explicit Section(const Entry& entry);

    std::optional<Entry> find(std::string_view key);
    Entry require(std::string_view key);
    // Empty when the key is missing.
    std::vector<Entry> list(std::string_view key);
    bool flag(std::string_view key, bool otherwise = false);
    double number(std::string_view key, double otherwise, double least = 0);
    int count(std::string_view key, int otherwise);
    Template text(std::string_view key);
    Condition condition(std::string_view key, bool otherwise);

    // Refuses a key that nobody asked for.
    void finish() const;

private:
    Entry entry_;
    const toml::table* table_;
    std::set<std::string, std::less<>> asked_;
};

} // namespace semox::report
