// The options of the installation that concern employees and their pay.
#pragma once

#include "runtime/flags.h"

namespace semox::masters {

// What a pay item can stand for. The basic pay settings name the item of each role.
enum class PayRole {
    MonthlyPay = 1, // the four base pays have the numbers of SALES.salarytype
    DailyPay,
    HourlyPay,
    PieceRate,
    Lateness,
    LeavingEarly,
    AttendanceBonus,
    LabourPremium,
    HealthPremium,
    WithheldTax,
    Pension,
    PensionCompensation,
    OwnPension,
};

FlagPosition slotOf(PayRole role);

// Where the basic pay settings keep what the tax office knows the committee by.
namespace filing {
inline constexpr FlagPosition taxOffice{2, 10, 3};
inline constexpr FlagPosition mediaCode{2, 13, 4};
inline constexpr FlagPosition businessNumber{1, 253, 8};
inline constexpr FlagPosition taxRegistration{2, 19, 9};
inline constexpr FlagPosition houseRegistration{2, 28, 12};
inline constexpr FlagPosition agent{2, 40, 20};
} // namespace filing

// The captions of SALES.salarytype 1 to 4.
inline const QStringList salaryTypes{"月薪", "日薪", "時薪", "計件"};
// The caption of an option numbered from 1; empty when none is chosen.
inline QString captionOf(const QStringList& captions, int choice)
{
    return captions.value(choice - 1);
}

class Options {
public:
    explicit Options(Flags flags) : flags_(std::move(flags)) {}

    QString unifiedNumber() const { return flags_.text(filing::businessNumber); }
    bool printsNoSalary() const { return flags_.is({1, 269}, '1'); } // on the card, while login is off
    int dayDecimals() const { return flags_.digit({1, 273}); }       // cDaydec
    // The site's own attendance kinds 1 and 2.
    QString attendanceKind(int number) const { return flags_.text({1, number == 1 ? 275 : 281, 6}); }
    // While neither holds, the card shows the typed seniority beside the computed one.
    bool computesSeniority() const { return flags_.is({1, 289}, '1'); }
    bool typesSeniority() const { return flags_.is({1, 289}, '0'); }
    int daysPerYear() const { return flags_.digit({1, 396, 3}); }
    int daysPerMonth() const { return flags_.digit({1, 399, 2}); }
    bool stampsCardDate() const { return flags_.is({2, 1}, '1'); }
    int mostHealthDependants() const { return flags_.digit({2, 80}); } // 0: no limit
    // Where an item's default amount comes from: SITEM, or JOBSITEM by identity kind and job grade.
    bool pricesByItem() const { return flags_.is({2, 121}, '0'); }
    bool pricesByGrade() const { return flags_.is({2, 121}, '1'); }
    Decimal oldPensionRate() const { return flags_.number({2, 134, 5}); } // percent
    bool hidesLeaveDue() const { return flags_.is({2, 321}, '0'); }
    Decimal pensionRate() const { return flags_.number({2, 366, 5}); }
    bool addsPensionOnTop() const { return flags_.is({2, 371}, '1'); }
    // As stored; Statutory::itemOf knows which slots are unset.
    QString slot(PayRole role) const { return flags_.text(slotOf(role)); }

private:
    Flags flags_;
};

} // namespace semox::masters
