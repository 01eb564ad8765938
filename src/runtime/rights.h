// What the logged-in user may do with each menu function.
#pragma once

#include <QString>
#include <map>

namespace semox {

// A menu function: its pad, and its place under that pad, both from 1.
struct Function {
    int pad = 0;
    int ordinal = 0;

    QString funno() const; // "01-02"
    static Function fromFunno(const QString& funno);
    auto operator<=>(const Function&) const = default;
};

// The ten places of a rights text, as the rights screen heads them. A print bar reads New as print,
// Query as preview, Edit as convert, Delete as printer set-up and Print as export.
enum class Right { Use = 1, New, Query, Edit, Delete, Print, Adjust, Amounts2, Spare2, Spare3 };

class Rights {
public:
    Rights() = default; // everything
    explicit Rights(QString usright) : places_(std::move(usright)) {}
    static Rights none() { return Rights("0000000000"); }

    bool allows(Right right) const;
    // These rights with one place as the other has it.
    Rights following(const Rights& other, Right right) const;
    const QString& text() const { return places_; }

private:
    QString places_ = "1111111111";
};

// _xur: the cells that the login loaded.
using RightsMatrix = std::map<Function, Rights>;

} // namespace semox
