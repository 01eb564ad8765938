/*
 * Tells where the flags keep the item code of each pay role; Options::slot reads the code from
 * that place.
 */
#include "masters/rules/options.h"

namespace semox::masters {

FlagPosition slotOf(PayRole role)
{
    static const std::map<PayRole, FlagPosition> positions{
        {PayRole::MonthlyPay, {1, 290, 3}},      {PayRole::DailyPay, {1, 293, 3}},
        {PayRole::HourlyPay, {1, 296, 3}},       {PayRole::PieceRate, {1, 299, 3}},
        {PayRole::Lateness, {1, 314, 3}},        {PayRole::LeavingEarly, {1, 317, 3}},
        {PayRole::AttendanceBonus, {1, 329, 3}}, {PayRole::LabourPremium, {1, 353, 3}},
        {PayRole::HealthPremium, {1, 356, 3}},   {PayRole::WithheldTax, {1, 359, 3}},
        {PayRole::Pension, {2, 360, 3}},         {PayRole::PensionCompensation, {2, 363, 3}},
        {PayRole::OwnPension, {2, 139, 6}},
    };
    // A role without an entry makes at() throw std::out_of_range, so a new PayRole needs its
    // position added above.
    return positions.at(role);
}

} // namespace semox::masters
