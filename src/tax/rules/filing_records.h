// The records of the media-filing file, byte by byte as the tax office reads them.
#pragma once

#include "platform/values/record.h"

namespace semox::tax {

enum class RecordLength { Bytes160, Bytes200 };
enum class RecordKind { Unit, Accountant, Detail, Totals };

// Collects the lines of one file, in Big5.
class RecordWriter {
public:
    // The common values are those that a row does not have itself: the withholder's, the date and so on.
    RecordWriter(RecordLength length, Record common) : length_(length), common_(std::move(common)) {}

    // Throws Refusal for a number that its field cannot hold. Messages call the row by its owner.
    void write(RecordKind kind, const Record& row, const QString& owner);

    const QByteArray& bytes() const { return bytes_; }
    // The owners of texts in which a character outside Big5 was written as a question mark.
    const QStringList& garbled() const { return garbled_; }

private:
    RecordLength length_;
    Record common_;
    QByteArray bytes_;
    QStringList garbled_;
};

} // namespace semox::tax
