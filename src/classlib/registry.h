// Every window by its name, so that a screen can open another folder's without knowing it.
#pragma once

#include "classlib/screen.h"
#include "platform/report/report.h"

namespace semox {

class Registry {
public:
    struct Entry {
        std::function<std::unique_ptr<Screen>(Opening)> create;
        std::function<CodeSource()> codes; // of a picker
        // What the gallery and the tests open it with, when it needs anything: one for each of its looks.
        std::vector<std::function<Opening(Store&)>> examples;
        // For them too: what a window that is no print screen would print.
        std::function<Report(Screen&)> report;

        Entry& example(std::function<Opening(Store&)> opening);
        // It is shown for the first key of a view: a document's print screen, say.
        Entry& exampleFrom(const QString& view, const QString& key = "tradeno");
        Entry& printing(std::function<Report(Screen&)> printed);
    };

    // The function returns a family's description or a Screen of its own, and may take the Opening.
    template <typename Describe>
    Entry& add(const QString& name, Describe describe);

    bool has(const QString& name) const { return entries_.contains(name.toLower()); }
    QStringList names() const;
    // These throw Failure for an unknown name.
    const Entry& entry(const QString& name) const;
    std::unique_ptr<Screen> create(const QString& name, Opening opening = {}) const; // started
    CodeSource codesOf(const QString& picker) const;

private:
    std::map<QString, Entry> entries_;
};

Registry& registry();

template <typename Describe>
Registry::Entry& Registry::add(const QString& name, Describe describe)
{
    const auto described = [describe](const Opening& opening) {
        if constexpr (std::invocable<Describe, const Opening&>)
            return describe(opening);
        else
            return describe();
    };
    Entry& entry = entries_[name.toLower()] = {};
    entry.create = [described](Opening opening) -> std::unique_ptr<Screen> {
        auto description = described(opening);
        if constexpr (requires { description.create(opening); })
            return description.create(std::move(opening));
        else
            return description;
    };
    if constexpr (requires { described({}).codes(); })
        entry.codes = [described] { return described({}).codes(); };
    return entry;
}

} // namespace semox
