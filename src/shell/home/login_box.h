// Who is working, since when and where; the change of password; and the log-out.
#pragma once

#include "classlib/layout.h"

namespace semox::shell {

class MainWindow;

Item loginBox(MainWindow& window, QTime loginTime);

// A line of the side panel that only tells something.
Item fact(QString caption, QString name, QString value);

} // namespace semox::shell
