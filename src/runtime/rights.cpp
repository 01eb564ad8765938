#include "runtime/rights.h"

namespace semox {
namespace {

constexpr int placeCount = 10;

int indexOf(Right right)
{
    return static_cast<int>(right) - 1;
}

} // namespace

QString Function::funno() const
{
    return QString::asprintf("%02d-%02d", pad, ordinal);
}

Function Function::fromFunno(const QString& funno)
{
    return {funno.left(2).toInt(), funno.mid(3, 2).toInt()};
}

// Opening a function takes a "1"; once it is open, only a "0" takes a button away.
bool Rights::allows(Right right) const
{
    const QString place = places_.mid(indexOf(right), 1);
    return right == Right::Use ? place == "1" : place != "0";
}

Rights Rights::following(const Rights& other, Right right) const
{
    QString places = places_.leftJustified(placeCount);
    places[indexOf(right)] = other.allows(right) ? '1' : '0';
    return Rights(places);
}

} // namespace semox
