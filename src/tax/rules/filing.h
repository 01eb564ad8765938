// The media-filing file: a year's withholding statements as the tax office takes them.
#pragma once

#include "platform/store/store.h"
#include "tax/rules/filing_records.h"
#include "tax/rules/withholder.h"

namespace semox::tax {

enum class Medium : char { Tape = 'T', Diskette = 'D', OpticalDisc = 'C' };

struct FilingRequest {
    QString year; // as statements hold it
    Decimal firstSerial;
    QString unit;       // a code of TAXWK, or blank for no such record
    QString accountant; // likewise
    bool withTotals = false;
    Medium medium = Medium::Tape;
    RecordLength length = RecordLength::Bytes160;
    QDate today;
};

struct Filing {
    QByteArray bytes;
    QStringList garbled; // see RecordWriter
};

// An employee lacks what the tax office must know.
class IncompleteEarner : public Failure {
public:
    explicit IncompleteEarner(QStringList coded) : Failure(coded.front().mid(1)), coded_(std::move(coded)) {}

    // A message for each thing that is missing.
    const QStringList& coded() const { return coded_; }

private:
    QStringList coded_;
};

// Throws Refusal or IncompleteEarner for whatever the tax office could not read.
Filing makeFiling(Store& store, const Withholder& withholder, const FilingRequest& request);

// The business number, a point and the year in three digits.
QString filingName(const Withholder& withholder, const QString& year);

} // namespace semox::tax
