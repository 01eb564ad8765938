// The two-line display that faces the customer, on a serial port.
#pragma once

#include "runtime/flags.h"

namespace semox::sale {

struct Displayed {
    QString name;
    Decimal quantity;
    Decimal amount;
    Decimal total;
};

// The port is its number, counted from 1, or the device's name. Throws Failure.
void showToCustomer(const Value& port, int baudRate, const Displayed& sale, const Flags& flags);

} // namespace semox::sale
