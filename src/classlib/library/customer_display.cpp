/*
 * Sends the item just sold and the running total to a display on a serial port. Each call builds
 * one Big5 message, opens the port, writes, waits for the bytes to leave, and closes the port on
 * return. A port that does not open or a write that fails ends in a Failure naming the port.
 */
#include "classlib/library/customer_display.h"

#include "platform/desktop/workstation.h"

#include <QSerialPort>

namespace semox::sale {
namespace {

QString deviceOf(const Value& port)
{
    if (!port.isNumber())
        return port.text();
    return serialPortName(port.integer());
}

QByteArray messageOf(const Displayed& sale, const Flags& flags)
{
    constexpr int lineWidth = 30;
    const QByteArray initialise = "\x1b@";
    // The widths add up to lineWidth: 16 for the name, 1 for the X, 5, a blank and 7 make 30. A
    // longer number is not cut.
    const QString item = big5::padded(sale.name, 16) + 'X' +
                         sale.quantity.toString(flags.quantityDecimals()).rightJustified(5) + ' ' +
                         sale.amount.toString(flags.amountDecimals()).rightJustified(7);
    const QString caption = "小計:";
    const QString total =
        big5::rightAligned(sale.total.toString(flags.amountDecimals()), lineWidth - big5::width(caption));
    return initialise + big5::encode(big5::padded(item.trimmed(), lineWidth) + caption + total);
}

} // namespace

void showToCustomer(const Value& port, int baudRate, const Displayed& sale, const Flags& flags)
{
    constexpr int patience = 3000; // milliseconds
    QSerialPort display(deviceOf(port));
    display.setBaudRate(baudRate);
    bool sent = display.open(QIODevice::WriteOnly) && display.write(messageOf(sale, flags)) >= 0;
    // The limit holds for each wait and not for the whole message. A wait that times out ends the
    // loop as a failure.
    while (sent && display.bytesToWrite() > 0)
        sent = display.waitForBytesWritten(patience);
    if (!sent)
        throw Failure("無法送至客戶顯示器,請檢查連接埠 " + deviceOf(port));
}

} // namespace semox::sale
