#include "shell/console.h"

#include "database/operations.h"
#include "platform/files/disk.h"
#include "runtime/library/server.h"
#include "runtime/session.h"
#include "runtime/ui/messages.h"
#include "shell/console_window.h"

namespace semox::shell {
namespace {

void changeSettings(const std::function<void(Settings&)>& change, const QString& done)
{
    Settings settings = session().settings();
    change(settings);
    session().saveSettings(settings);
    msgbox("S" + done);
}

void editFlag(ConsoleWindow& window, int string)
{
    const QString oneTo400 = R"(0*([1-9]\d?|[1-3]\d\d|400))";
    const auto position = window.ask({"輸入參數<1-400>:", 3, "1", oneTo400});
    if (!position)
        return;
    const FlagPosition where{string, position->toInt()};
    const QString present = session().flags().at(where);
    const auto entered = window.ask({"改為:", 1, present, "[ -~]?"});
    if (!entered)
        return;
    // Half of a Chinese character shows as a blank, which must not replace it unasked.
    changeSettings(
        [&](Settings& settings) {
            if (*entered != present)
                settings.flags.put(where, *entered);
        },
        "參數設定完成");
}

void editVariable(ConsoleWindow& window)
{
    constexpr int widestSetting = 70;
    const auto typed = window.ask({"輸入變數名稱:", 30});
    if (!typed)
        return;
    const QString name = typed->trimmed();
    if (name.isEmpty())
        return window.reject();
    Settings shown = session().settings();
    const QString* present = textSetting(shown, name);
    if (!present)
        throw Refusal("S不是可以設定的變數:" + name);
    if (const auto entered = window.ask({name + "改為:", widestSetting, present->trimmed()}))
        changeSettings([&](Settings& settings) { *textSetting(settings, name) = entered->trimmed(); },
                       "變數設定完成");
}

const QString operationsLabel = "[C].執行指令";

void runOperations(ConsoleWindow& window)
{
    while (true) {
        window.beginItem(operationsLabel + "   CHECK  #資料表@CHECK  #資料表@LOAD");
        const QString line = window.ask({"指令:", 250}).value_or("").trimmed();
        if (line.isEmpty())
            return;
        if (guarded([&] { database::runOperation(session(), line); }))
            msgbox("S完成" + line + "指令");
    }
}

void editTempFolder(ConsoleWindow& window)
{
    const auto entered = window.ask({"暫存檔案路徑改為:", 40, session().settings().tempPath.trimmed()});
    if (!entered)
        return;
    // An empty one stands for the system's own folder; with the separator it would be the drive's root.
    QString folder = entered->trimmed();
    if (!folder.isEmpty() && !folder.endsWith('\\'))
        folder += '\\';
    changeSettings([&](Settings& settings) { settings.tempPath = folder; }, "暫存檔路徑設定完成");
}

void testServer(ConsoleWindow& window)
{
    constexpr int length = 40;
    constexpr int shown = 15;
    server::Login login{.database = "semox"};
    for (const auto& [prompt, value] : {std::pair{"Server:", &login.server},
                                        {"Dbc:", &login.database},
                                        {"Uid:", &login.user},
                                        {"Pwd:", &login.password}}) {
        const auto entered = window.ask({prompt, length, *value, {}, shown, value == &login.password});
        if (!entered)
            return;
        *value = *entered;
        if (login.server.trimmed().isEmpty())
            return window.reject();
    }
    msgbox("C連結登入SQL SERVER 中...........");
    const bool connected = server::connect(login);
    clearStatus();
    msgbox(connected ? "S通道測試成功" : "S通道無法建立,測試失敗");
}

void askForPagesFromNowOn(ConsoleWindow&)
{
    changeSettings([](Settings& settings) { settings.flags.put(Flags::pageChoice, "1"); },
                   "頁數選擇設定完成");
}

struct ConsoleItem {
    QString label; // its key stands behind the bracket
    std::function<void(ConsoleWindow&)> run;
};

std::vector<ConsoleItem> consoleItems()
{
    std::vector<ConsoleItem> items;
    for (int number = 1; number <= 10; ++number) {
        const int string = number % 10;
        items.push_back({"[" + QString::number(number, 16).toUpper() + "].設定參數" +
                             (string == 1 ? "" : QString::number(string)),
                         [string](ConsoleWindow& window) { editFlag(window, string); }});
    }
    items.insert(items.end(), {
                                  {"[B].設定變數", editVariable},
                                  {operationsLabel, runOperations},
                                  {"[D].管理端設定"},
                                  {"[E].工作站端設定"},
                                  {"[G].暫存路徑", editTempFolder},
                                  {"[J ].Sql通道測試", testServer},
                                  {"[K].選擇頁數", askForPagesFromNowOn},
                                  {"[0 ].結束作業", &ConsoleWindow::reject},
                              });
    return items;
}

void vqtool()
{
    const std::vector<ConsoleItem> items = consoleItems();
    QStringList labels;
    for (const ConsoleItem& item : items)
        labels << item.label;

    ConsoleWindow window;
    while (window.isVisible()) {
        window.list(labels);
        const QString key = window.ask({"功能選擇<0->K>:", 1, "0"}).value_or("").trimmed().toUpper();
        const auto chosen =
            std::ranges::find(items, key, [](const ConsoleItem& item) { return item.label.mid(1, 1); });
        if (chosen == items.end() || !chosen->run)
            continue;
        window.beginItem(chosen->label);
        guarded([&] { chosen->run(window); });
    }
}

} // namespace

bool runConsoleIfMarked()
{
    const QString marker = session().installation().path("sysinit.exe");
    if (!QFile::exists(marker))
        return false;
    vqtool();
    server::disconnect();
    if (removeFile(marker) && QFile::exists(marker))
        throw Failure("無法刪除 " + QDir::toNativeSeparators(marker) +
                      ",請自行刪除,否則下次仍會開啟參數設定管理系統");
    return true;
}

} // namespace semox::shell
