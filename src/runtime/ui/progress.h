// Shows how far long work has come and keeps the windows painted meanwhile.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace semox {

// It appears only once the work has taken a moment, and takes no input but its own stop button.
// F4 stops it too, at any time, and closes a window that the work has opened meanwhile.
class Progress {
public:
    enum class Stop { NotOffered, Offered };

    explicit Progress(const QString& text, Stop stop = Stop::NotOffered);
    ~Progress();

    void say(const QString& text);
    // A total of 0 shows only that work goes on. False once the user has asked to stop.
    bool step(qint64 done, qint64 total);

private:
    struct Window;
    std::unique_ptr<Window> window_;
};

// For a rule that tells how far it has come. The progress shows for as long as the function lives.
std::function<void(int done, int total)> watched(const QString& text);

} // namespace semox
