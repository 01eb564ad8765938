/*
 * Builds a report screen from its description and turns each output button into one call of the
 * description's run callback. The pressed button's mode, with a page range when one was asked for,
 * goes into an OutputRequest. The callback hands its reports to a wrapper that first ends the
 * reading notice and then passes them to the real output. A caller with an Output of its own can
 * enter at run directly.
 */
#include "classlib/families/print_screen.h"

#include "classlib/widgets/bar.h"
#include "runtime/ui/progress.h"

namespace semox {

using look::Icon;

namespace {

// Shows that rows are being read, once that has taken a moment.
class ReadingProgress {
public:
    explicit ReadingProgress(Store& store) : store_(store)
    {
        store_.whileReading([this] { progress_.step(0, 0); });
    }
    // The callback points into this object, so it is taken from the store here, before progress_
    // is destroyed.
    ~ReadingProgress() { store_.whileReading({}); }

private:
    Store& store_;
    Progress progress_{"報表資料整理中,請稍後!...."};
};

} // namespace

std::unique_ptr<Screen> PrintScreen::create(Opening opening) const
{
    return std::make_unique<PrintWindow>(*this, std::move(opening));
}

PrintWindow::PrintWindow(const PrintScreen& description, Opening opening)
    : Screen({.caption = description.caption, .modal = description.modal}, std::move(opening)),
      description_(description)
{
    addBody(description.body);
    auto* bar = new Bar(*this, Bar::Edge::Bottom);
    addBar(bar);
    bar->add({"prvbtn", "螢幕預視", 'V', Icon::Preview}, Right::Query, [this] { send(OutputMode::Preview); });
    bar->add({"trsbtn", "報表轉檔", 'T', Icon::Convert}, Right::Edit, [this] { send(OutputMode::Convert); });
    bar->add({"prtbtn", "印表列印", 'W', Icon::Print, "按左鍵列印至印表機,按右鍵可選擇列印頁數"}, Right::New,
             [this] { send(OutputMode::Printer); })
        .onRightClick([this] { command([this] { printSomePages(); }); });
    bar->add({"exportbtn", "資料匯出", 'E', Icon::Export}, Right::Print, [this] { send(OutputMode::Export); })
        .withhold(!description.exports || flags().hidesExportButton());
    bar->addSeparator();
    bar->add({"prtsetbtn", "印表機設定", 'X', Icon::PrinterSetup}, Right::Delete, setUpPrinter)
        .onRightClick([this] { command(choosePrinter); });
    bar->addAdjust({.name = "prgsetbtn", .caption = "程式調整", .accessKey = 'G'})
        .withhold(!description.adjusts);
    bar->addStretch();
    bar->add(
        {.name = "exitbtn", .caption = " 結束離開", .accessKey = 'H', .icon = Icon::Close, .abandons = true},
        {}, [this] { finish(); });
}

void PrintWindow::opened()
{
    if (description_.onOpen)
        description_.onOpen(*this);
}

void PrintWindow::run(const Output& output)
{
    // Optional so that it can end early. If the callback sends nothing or throws, leaving this
    // function ends it; a second report finds it already empty.
    std::optional<ReadingProgress> reading(store());
    const auto handOver = [&](const OutputRequest& request, Report report) {
        reading.reset(); // the output shows its own progress
        output.send(request, std::move(report));
    };
    // handOver refers to locals of this call, so the callback must send its reports before it
    // returns and not keep the Output.
    description_.run(*this, {output.request, handOver});
}

void PrintWindow::send(OutputMode mode, PageRange pages)
{
    run({.request = {mode, pages, "ex_" + formSet(), rights().allows(Right::New)}});
}

void PrintWindow::printSomePages()
{
    // Without an answer from getppage nothing is run or sent.
    if (const auto pages = getppage())
        send(OutputMode::Printer, *pages);
}

} // namespace semox
