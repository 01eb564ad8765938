// Serial document numbers: one prefix letter and five digits, from a counter that workstations share.
#pragma once

#include "platform/store/store.h"
#include "runtime/flags.h"

namespace semox {

struct Counter {
    const char* table;
    const char* field;
    const char* documents; // the table whose numbers it issues
    FlagPosition prefix;   // the next position says whether numbers are serial ("0") or typed
    const char* key = "tradeno";
};

namespace counters {
inline constexpr Counter personnelChange{"SEQNO", "salmvseqno", "SALESMV", {1, 384}};
inline constexpr Counter salaryChange{"SEQNO", "paymvseqno", "PAYMV", {1, 386}};
inline constexpr Counter leaving{"SEQNO", "leftseqno", "SALEFT", {1, 388}};
inline constexpr Counter salaryStructure{"SEQNO", "payexseqno", "PAYEX", {1, 394}};
inline constexpr Counter statement{"SEQNO", "taxseqno", "TAXLT", {1, 270}};
inline constexpr Counter reportingUnit{"SEQNO", "twkseqno", "TAXWK", {2, 17}, "twkno"};
inline constexpr Counter application{"SESEQNO", "apseqno", "SEAPPLY", {5, 1}};
inline constexpr Counter payout{"SESEQNO", "pyseqno", "SEPAY", {5, 3}};
inline constexpr Counter allocation{"SESEQNO", "piseqno", "SEBPAY", {5, 5}};
inline constexpr Counter voucher{"SESEQNO", "casseqno", "CASH", {5, 7}};

inline constexpr std::array all{personnelChange, salaryChange, leaving, salaryStructure, statement,
                                reportingUnit,   application,  payout,  allocation,      voucher};
} // namespace counters

bool isSerial(const Flags& flags, const Counter& counter);

// Both skip numbers that are already on file, and throw Refusal past 99999.
QString previewNumber(Store& store, const Flags& flags, const Counter& counter);
// In a transaction of its own, so the number stays used when the document's save fails.
QString takeNumber(Store& store, const Flags& flags, const Counter& counter);

// The counter as it is stored: the last number issued, or whatever was set.
QString lastNumber(Store& store, const Counter& counter);
void setLastNumber(Store& store, const Counter& counter, const QString& number);

// Numbers from any counter field, as site programs ask for them. Mode "0" previews and "1" takes; "2" sets
// the counter back by one if the given number is the next one. Any other mode gives nothing.
std::optional<QString> getbotno(Store& store, const QString& table, const QString& field,
                                const QString& prefix, const QString& mode, const QString& number = {});

} // namespace semox
