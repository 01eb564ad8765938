// How a field's value is shown and typed.
#pragma once

#include "classlib/input.h"

class QFontMetrics;

namespace semox {

class Mask {
public:
    // The schema is that of the record or line that the input stands on.
    Mask(const InputTraits& traits, const Schema& schema);

    const Field& field() const { return field_; }
    // What AsField comes to.
    InputTraits::Kind kind() const { return kind_; }
    bool isNumeric() const;

    QString show(const Value& value) const;
    // Throws Refusal for a text that is no value of the field.
    Value parse(const QString& typed) const;
    // Turns a text being typed into what may stand there, or declines it. Whatever it declines or cuts off
    // it gives the reason for, in the clerk's words.
    bool admit(QString& typed, QString& refused) const;

    // The room that its text needs.
    int bytes() const;
    static int pixels(const QFontMetrics& metrics, int bytes);

    // As a message names the field: without blanks and colons.
    const QString& caption() const { return caption_; }

private:
    // A refusal names the field, since it may come at a save, far from where the value was typed.
    Refusal refusal(const QString& text) const;

    QString caption_;
    Field field_;
    InputTraits::Kind kind_;
    int decimals_;
    QString decimalsSetting_; // the system parameter that sets them, if one does
    int shownWidth_;
    bool grouped_;
    bool holdsPath_;
    bool upperCase_;
    DateFormat dateFormat_;
};

// The table and key in which a code field's value must be on file.
CodeSource sourceOf(const InputTraits& traits);

} // namespace semox
