/*
 * Shows messages to the clerk and turns exceptions into them. msgbox splits a coded text into a
 * letter and its words: most letters look up a Kind, from which show runs a modal Message and maps
 * the clicked button back to an Answer, while C and D put up a StatusNotice. guarded runs a
 * command and sends what it throws through these same boxes. The notice on screen is shared state,
 * held in shownStatus.
 */
#include "runtime/ui/messages.h"

#include "platform/script/script.h"
#include "platform/store/document.h"
#include "runtime/ui/notice.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolTip>

namespace semox {
namespace {

using Box = QMessageBox;

// Must stay above kinds, which copies it while the file's globals are initialised in order.
const QString plainTitle = "訊息視窗";

struct Button {
    Box::StandardButton standard;
    const char* caption;
};

// Read in both directions, by Answer to make the buttons and by standard button to find the
// answer, so no two entries may share a standard button.
const std::map<Answer, Button> answerButtons{
    {Answer::Ok, {Box::Ok, "確定"}},
    {Answer::Cancel, {Box::Cancel, "取消"}},
    {Answer::Abort, {Box::Abort, "中止(&A)"}},
    {Answer::Retry, {Box::Retry, "重試(&R)"}},
    {Answer::Ignore, {Box::Ignore, "略過(&I)"}},
    {Answer::Yes, {Box::Yes, "是(&Y)"}},
    {Answer::No, {Box::No, "否(&N)"}},
};

// The answers may not be empty, since Message takes the first without asking.
struct Kind {
    QString title;
    Box::Icon icon;
    std::vector<Answer> answers; // the first is the default
};

const std::map<QChar, Kind> kinds{
    {u'S', {plainTitle, Box::Information, {Answer::Ok}}},
    {u'W', {"警示視窗", Box::Critical, {Answer::Ok}}},
    {u'X', {"警示視窗", Box::Critical, {Answer::Ok, Answer::Cancel}}},
    {u'Y', {"選擇視窗", Box::Question, {Answer::Yes, Answer::No}}},
    {u'Z', {"選擇視窗", Box::Question, {Answer::Yes, Answer::No, Answer::Cancel}}},
    {u'R', {plainTitle, Box::Question, {Answer::Retry, Answer::Cancel}}},
    {u'I', {plainTitle, Box::Question, {Answer::Abort, Answer::Retry, Answer::Ignore}}},
};

class Message : public QMessageBox {
public:
    Message(const Kind& kind, const QString& text) : QMessageBox(frontWindow())
    {
        setWindowTitle(kind.title);
        setIcon(kind.icon);
        // Otherwise Qt would guess, and a text with something like a tag in it could be shown as
        // formatted text.
        setTextFormat(Qt::PlainText);
        setText(text);
        for (Answer answer : kind.answers)
            addButton(answerButtons.at(answer).standard)->setText(answerButtons.at(answer).caption);
        setDefaultButton(answerButtons.at(kind.answers.front()).standard);
        setEscapeButton(button(Cancel) ? Cancel : Ok);
        if (button(Abort))
            moveBefore(button(Abort), button(Retry));
        if (auto* label = findChild<QLabel*>("qt_msgbox_label"))
            fit(label);
    }

    Answer answer() const
    {
        for (const auto& [answer, offered] : answerButtons)
            if (offered.standard == standardButton(clickedButton()))
                return answer;
        return Answer::None;
    }

protected:
    // A question without Cancel must be answered; Qt would take Escape for No or Abort.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (escapeButton() || !event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // A question stays open until a button is clicked; after the click, closing has to go
        // through.
        if (escapeButton() || clickedButton())
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }

private:
    static void moveBefore(QWidget* moved, QWidget* other)
    {
        if (auto* row = qobject_cast<QBoxLayout*>(moved->parentWidget()->layout())) {
            // Removing comes first because it shifts the positions: with Abort already before
            // Retry, an index taken earlier would put it behind.
            row->removeWidget(moved);
            row->insertWidget(row->indexOf(other), moved);
        }
    }

    // A short text stands level with the icon and leaves room for the title; a long one scrolls.
    void fit(QLabel* label)
    {
        if (text().count('\n') <= 15 && text().size() <= 600) {
            if (auto* grid = qobject_cast<QGridLayout*>(layout()))
                grid->setColumnMinimumWidth(grid->columnCount() - 1, 200);
            label->setContentsMargins(0, text().contains('\n') ? 0 : 10, 10, 6);
            return;
        }
        auto* view = new QPlainTextEdit(text());
        view->setReadOnly(true);
        view->setFocusPolicy(Qt::ClickFocus);
        view->setMinimumSize(400, 320);
        // The layout hands back the item that held the label, which is then ours to delete. The
        // label itself is only hidden, as the message box still keeps its text in it.
        delete layout()->replaceWidget(label, view);
        label->hide();
    }
};

Answer show(const Kind& kind, const QString& text)
{
    // Its window may be destroyed while it is open, and would take a box on the stack with it.
    const QPointer box = new Message(kind, text);
    const ClerksTurn clerksTurn;
    box->exec();
    // If the box went with its window, the pointer is null: the answer is None and the delete
    // below does nothing.
    const Answer answer = box ? box->answer() : Answer::None;
    delete box;
    return answer;
}

// Clears itself when the notice is destroyed by other means, so clearStatus can delete it at any
// time.
QPointer<Notice> shownStatus;

class StatusNotice : public Notice {
public:
    explicit StatusNotice(const QString& text) : Notice("statusNotice")
    {
        // The earlier notice must go before this one takes its place in shownStatus, or it would
        // be this one that is deleted.
        clearStatus();
        shownStatus = this;
        setAttribute(Qt::WA_TransparentForMouseEvents);
        say(text);
        qApp->installEventFilter(this);
    }

    // Afterwards it stays until the next one replaces it.
    void waitForUser()
    {
        // Ends on a key or mouse press, or when the notice is destroyed. In the second case the
        // object is gone once exec() returns, so nothing after it may use a member.
        QEventLoop loop;
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        waiting_ = &loop;
        const ClerksTurn clerksTurn;
        loop.exec();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool pressed = event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress;
        // While waiting, the press is swallowed, so that it does not also act on the control it
        // was meant for. Without waiting, the event hides the notice and still reaches its target.
        if (waiting_ && pressed) {
            qApp->removeEventFilter(this);
            waiting_->quit();
            return true;
        }
        if (!waiting_ && (pressed || event->type() == QEvent::MouseMove)) {
            qApp->removeEventFilter(this);
            hide();
        }
        return false;
    }

private:
    QPointer<QEventLoop> waiting_;
};

} // namespace

Answer msgbox(const QString& coded)
{
    // "sDone" becomes S and "Done". An empty text or an unknown letter shows nothing and returns
    // None.
    const QChar letter = coded.isEmpty() ? QChar() : coded.front().toUpper();
    const QString text = coded.mid(1).trimmed();
    if (kinds.contains(letter))
        return show(kinds.at(letter), text);
    if (letter == 'C' || letter == 'D') {
        auto* notice = new StatusNotice(text);
        if (letter == 'D')
            notice->waitForUser();
    }
    return Answer::None;
}

void clearStatus()
{
    delete shownStatus;
}

void refuseKey(QWidget& field, const QString& reason)
{
    QApplication::beep();
    // Under the field, where the eyes are, and gone when the cursor leaves it.
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), reason, &field);
}

void stopBox(const QString& text)
{
    // No letter in kinds pairs this icon with the plain title, so the Kind is made here.
    show({plainTitle, Box::Critical, {Answer::Ok}}, text);
}

void exclamationBox(const QString& text)
{
    show({plainTitle, Box::Warning, {Answer::Ok}}, text);
}

bool askDefaultNo(const QString& text)
{
    // No stands first and is thus the default; a box destroyed unanswered counts as No too.
    return show({plainTitle, Box::Question, {Answer::No, Answer::Yes}}, text) == Answer::Yes;
}

bool guarded(const std::function<void()>& command)
{
    // Handlers are tried from the top, so Refusal must stand before Failure: caught as a Failure,
    // it would lose its own letter and appear as a W box. True is returned only when the command
    // ran to its end.
    try {
        command();
        return true;
    } catch (const KeyTaken& taken) {
        stopBox(taken.message());
    } catch (const Refusal& refusal) {
        logFailure(refusal);
        msgbox(refusal.coded());
    } catch (const Failure& failure) {
        logFailure(failure);
        // The W is needed, since msgbox would otherwise take the message's first character for the
        // letter.
        msgbox("W" + failure.message());
    } catch (const std::exception& error) {
        // The library's own words help only whoever looks after the program.
        qWarning("%s", error.what());
        msgbox("W發生未預期的錯誤,此項作業未完成\n請重新執行一次;若仍不成功,請通知系統管理人員");
    }
    return false;
}

void logFailure(const Failure& failure)
{
    // The clerk has seen the message already; the log is only written when there is a detail to
    // add.
    if (!failure.detail().isEmpty())
        qWarning("%s\n    %s", qUtf8Printable(failure.message()), qUtf8Printable(failure.detail()));
}

} // namespace semox
