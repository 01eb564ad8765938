// autondx, with its panel gendbc. It returns no result when it was shut out or an update failed.

#include "classlib/workspace.h"
#include "database/operations.h"
#include "database/screens/screens.h"
#include "database/structure_update.h"
#include "runtime/ui/progress.h"

#include <QProgressBar>

namespace semox::database {

namespace {

using look::Icon;

QWidget* warningSign(Screen&)
{
    auto* sign = new QLabel;
    sign->setPixmap(look::icon(Icon::Exclamation).pixmap(44));
    return sign;
}

// Both working commands go through alone(), which turns away other open screens, shows progress
// and closes the window if another workstation is running.
class MaintenanceWindow : public Screen {
public:
    // An opening without "fixed" counts as not fixed. When it is set, the folder box is read-only
    // and shows backupSource.
    explicit MaintenanceWindow(const Opening& opening)
        : Screen({.caption = "系統資料索引管理系統", .modal = true}, opening), bar_(new QProgressBar),
          fixed_(opening.values.contains("fixed") && opening.values.at("fixed").logical())
    {
        bar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar_->setValue(0);
        Input folder = text("暫存目錄", "folder").shownWidth(48).initially(backupSource);
        addBody(Column{
            Group{"注   意", Row{custom(warningSign), label("執行本功能,系統必需於專用狀況下,\n"
                                                            "請確認無使用者,進入本系統,否則會\n"
                                                            "造成資料遺失,產生系統程式錯誤.")}},
            fixed_ ? folder.readOnly() : folder,
            custom([this](Screen&) { return bar_; }),
            Row{stretch(), Command{"執行維護", [this](Screen&) { maintain(); }, Icon::Adjust},
                Command{"結構更新", [this](Screen&) { rebuild(); }, Icon::Convert},
                Command{"離     開", [this](Screen&) { leave(); }, Icon::Close}},
        });
    }

private:
    // The one box takes either a folder or a command. A fixed window ignores it and uses
    // backupSource.
    QString commandText() { return fixed_ ? backupSource : value("folder").text().trimmed(); }

    // A failed update gives the opener no result, even if a maintenance pass succeeded afterwards.
    void leave() { finish(updateFailed_ ? std::nullopt : std::optional<Value>(true)); }

    void maintain()
    {
        const QString text = commandText();
        if (text.compare("@QUIT", Qt::CaseInsensitive) == 0) {
            msgbox("S結束資料維護");
        } else if (!text.startsWith('@')) {
            // Text without a leading @ means a full pass, and success closes the window. An
            // operation such as @CHECK leaves it open for the next command.
            if (alone([&](const Watcher& watcher) { runPass(text, watcher); }))
                conclude("S資料索引完成");
        } else if (alone([&](const Watcher&) { runOperation(session(), text); })) {
            msgbox("S完成" + text.mid(1) + "指令,請繼續<@QUIT結束>");
            focus("folder");
        }
    }

    // ZAP, DEMO and "#TAX@LOAD" are extras before or during the pass: packing and reindexing
    // follow in each case. The watcher is taken by value so that it can be altered here.
    static void runPass(const QString& text, Watcher watcher)
    {
        if (text == "ZAP")
            emptyAllTables(session());
        if (text.startsWith('#') && text.contains('@'))
            runOperation(session(), text);
        // The capture copies the old callback before the assignment; calling watcher.tableDone
        // from inside would call the new one again without end.
        if (text == "DEMO")
            watcher.tableDone = [show = watcher.tableDone](int done, int tables) {
                msgbox("Y範例資料產生");
                show(done, tables);
            };
        packAndReindex(session(), watcher);
    }

    void rebuild()
    {
        // Set before the work, so that an exception or a shut-out leaves it true; only a completed
        // update clears it.
        updateFailed_ = true;
        if (alone([this](const Watcher& watcher) { runUpdate(watcher); })) {
            updateFailed_ = false;
            conclude("S資料結構更新完成");
        }
    }

    void runUpdate(const Watcher& watcher)
    {
        try {
            updateStructure(session(), commandText(), watcher);
        } catch (const Refusal&) {
            // Refusals, InUse among them, go on unwrapped, because alone() recognises InUse by its
            // type.
            throw;
        } catch (const Failure& failure) {
            throw Failure("資料結構更新不成功,原有資料未變動\n" + failure.message());
        }
    }

    // False when another workstation is running, which closes the screen.
    bool alone(const std::function<void(const Watcher&)>& work)
    {
        // The opener may stay open beneath this window. This refusal is thrown outside the try, so
        // it does not close the window as InUse does.
        for (const Screen* other : openScreens())
            if (other != this && other != opening().opener)
                throw Refusal("W本系統目前有使用使用中,請使用者離線後,再執行");
        try {
            showingProgress(work);
            return true;
        } catch (const InUse& refusal) {
            msgbox(refusal.coded());
            finish();
            return false;
        }
    }

    // The callbacks refer to the local progress object, so `work` must not keep the watcher after
    // it returns. With 90 tables, 30 done gives 33, and all 90 give 99 instead of 100.
    void showingProgress(const std::function<void(const Watcher&)>& work)
    {
        bar_->setValue(0);
        Progress progress("資料整理中,請稍後!");
        // Until the bar has moved, step() gets 0 as its total in place of the maximum.
        const auto pulse = [&] { progress.step(bar_->value(), bar_->value() ? bar_->maximum() : 0); };
        work({.status = [&](const QString& text) { progress.say(text); },
              .tableDone =
                  [&](int done, int tables) {
                      // The last percent is kept for the end of all the work.
                      bar_->setValue(std::min(done * 100 / tables, 99));
                      pulse();
                  },
              .pulse = pulse});
    }

    void conclude(const QString& coded)
    {
        // Reached only after success, so a failed run never shows a full bar.
        bar_->setValue(bar_->maximum());
        msgbox(coded);
        leave();
    }

    QProgressBar* bar_;
    bool fixed_;
    bool updateFailed_ = false;
};

} // namespace

// Each opening gets a window of its own, so updateFailed_ starts out false every time.
void registerScreens(Registry& screens)
{
    screens.add("autondx",
                [](const Opening& opening) { return std::make_unique<MaintenanceWindow>(opening); });
}

} // namespace semox::database
