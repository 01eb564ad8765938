// The ten flag strings, which hold the installation's options at fixed positions.
#pragma once

#include "platform/values/value.h"

#include <array>

namespace semox {

// Strings are numbered 1 to 9 and 0; positions count Big5 bytes from 1.
struct FlagPosition {
    int string;
    int position;
    int width = 1;

    auto operator<=>(const FlagPosition&) const = default;
};

// What a digit of the date option stands for.
DateFormat dateFormatOf(int choice);

class Flags {
public:
    static constexpr int length = 500;

    // As never written: string 1 blank, the others 400 zeros and 100 blanks.
    Flags();

    QString at(FlagPosition where) const; // blanks included
    bool is(FlagPosition where, char mark) const { return at(where) == QChar(mark); }
    QString text(FlagPosition where) const { return at(where).trimmed(); }
    Decimal number(FlagPosition where) const { return Decimal::leading(at(where)); }
    // Filled with blanks or cut to the width; no other position changes.
    void put(FlagPosition where, const QString& value);

    const QString& string(int number) const { return strings_.at(number); }
    // Brings the text to the fixed form: an empty one is as never written, then 500 bytes.
    void setString(int number, const QString& text);

    // The options that the runtime and the class library read. Each subject names its own in its rules.
    bool skipsVersionCheck() const { return is({1, 24}, '!'); }
    bool renumbersAfterDelete() const { return is({1, 26}, '0'); }
    bool hidesBrowseButton() const { return is({1, 29}, '!'); }
    DateFormat dateFormat() const { return dateFormatOf(digit({1, 31})); }
    bool showsStatusBar() const { return is({1, 38}, '1'); }
    bool loginOn() const { return is({1, 40}, '1'); }
    int defaultConversion() const { return digit({1, 58}); } // of xReport
    bool choosesPrinterByPageSetup() const { return is({1, 60}, '0'); }
    // Range boxes then match the start of a code and default to the lowest and highest one.
    bool checksCodesByQuery() const { return is({1, 61}, '1'); }
    static constexpr FlagPosition pageChoice{1, 78};
    bool asksForPages() const { return is(pageChoice, '1'); } // before xReport prints
    bool upperCasesCodes() const { return is({1, 80}, '1'); }
    int serverTransactionTries() const { return digit({1, 81, 3}); }
    bool usesSetprinter() const { return is({1, 85}, '1'); }
    bool keepsLayoutPaper() const { return is({1, 92}, '0'); }
    int serverReadTries() const { return digit({1, 101, 3}); } // 0 for no limit
    bool auditOff() const { return is({1, 104}, '0'); }
    bool auditsLogOut() const { return is({1, 104}, '1'); }
    bool showsFlagComparison() const { return is({1, 107}, '!'); }
    bool hidesExportButton() const { return is({1, 108}, '!'); }
    bool hidesAdjustButton() const { return is({1, 111}, '1'); }
    bool asksToGoOnAfterSave() const { return !is({1, 113}, '1'); }
    int quantityDecimals() const { return digit({1, 264}); } // cqtydec
    int priceDecimals() const { return digit({1, 265}); }    // cpridec
    int amountDecimals() const { return digit({1, 266}); }   // camodec

    // 0 for a blank.
    int digit(FlagPosition where) const { return static_cast<int>(number(where).whole()); }

    bool operator==(const Flags&) const = default;

private:
    std::array<QString, 10> strings_;
};

} // namespace semox
