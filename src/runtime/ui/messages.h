// Everything the program says to the user, and the one place where failures become messages.
#pragma once

#include "platform/values/failure.h"

#include <QString>
#include <functional>

class QWidget;

namespace semox {

enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The first letter, in either case, chooses the box and is not shown: S information, W stop, X stop with
// Cancel, Y Yes/No, Z Yes/No/Cancel, R Retry/Cancel, I Abort/Retry/Ignore, D a status line that waits for
// a key or click, C one that does not. Any other letter shows nothing. A long text scrolls.
Answer msgbox(const QString& coded);
// Takes the status line of a C or D message away.
void clearStatus();

// A key that a field cannot take: a beep, and the reason beside the field.
void refuseKey(QWidget& field, const QString& reason);

// A coded question; true on Yes.
inline bool ask(const QString& coded)
{
    return msgbox(coded) == Answer::Yes;
}

// Said now and then while another workstation keeps the data locked.
inline void sayFileLocked()
{
    msgbox("S目前檔案被鎖定,請重試");
}

// The plain boxes of the class library, titled "訊息視窗".
void stopBox(const QString& text);
void exclamationBox(const QString& text);
bool askDefaultNo(const QString& text);

// Runs one command of the user. An exception becomes a message (a Refusal in its own box, KeyTaken as a
// stopBox) and the result is false.
bool guarded(const std::function<void()>& command);
// The inside of a failure whose message is being shown, for whoever looks after the installation.
void logFailure(const Failure& failure);

} // namespace semox
