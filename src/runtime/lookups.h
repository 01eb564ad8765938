// One field of the first row that has a code: the name to show beside it.
#pragma once

#include "platform/store/store.h"

namespace semox {

// Without such a row these give the empty text, whatever the field's kind.
Value getname(Store& store, const Value& code, Name table, Name keyField, Name resultField);
// By one of the table's tags; the code of a tag of several texts is those texts at their full widths.
Value getseekname(Store& store, const Value& code, Name table, Name resultField, const QString& tag);

// Without such a row these give the empty value of the field's own kind.
Value getfldname(Store& store, const Value& code, Name table, Name keyField, Name resultField);
// By two or three keys (get2fldname, get3fldname): {{"tradeno", number}, {"pkno", line}}.
Value getfldname(Store& store, const Assignments& keys, Name table, Name resultField);

struct RowsWanted {
    QStringList fields; // joined end to end, or added up
    QString type;       // "N" the last row's number, "D" displayed dates, any other texts
    int limit = 1;      // above 1, each date or text is followed by a comma
};

// From the rows whose key begins with the text. A blank text, or no row, gives the empty text.
Value getbfldname(Store& store, const QString& start, Name table, Name keyField, const RowsWanted& wanted,
                  DateFormat format);

} // namespace semox
