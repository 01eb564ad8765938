// The family of report screens: conditions above the print bar prtseter.
#pragma once

#include "classlib/screen.h"
#include "runtime/output/output.h"

namespace semox {

// Sends a report where the pressed button says. One run may send none, one or many.
struct Output {
    OutputRequest request;
    std::function<void(const OutputRequest&, Report)> send = xReport2;

    void operator()(Report report) const { send(request, std::move(report)); }
};

struct PrintScreen {
    QString caption;
    bool modal = false;
    Item body;
    Action onOpen;
    // runbtn: reads the fields, calls a rule and sends its report. A Refusal says why there is none.
    std::function<void(Screen&, const Output&)> run;
    bool exports = true;
    bool adjusts = true;

    std::unique_ptr<Screen> create(Opening opening) const;
};

class PrintWindow : public Screen {
public:
    PrintWindow(const PrintScreen& description, Opening opening);

    void run(const Output& output);

private:
    void opened() override;
    void send(OutputMode mode, PageRange pages = {});
    void printSomePages();

    PrintScreen description_;
};

} // namespace semox
