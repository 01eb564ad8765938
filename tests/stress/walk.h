// A user who presses keys and clicks at random. The same seed takes the same steps.
#pragma once

#include "support/clerk.h"

#include <QRandomGenerator>

namespace semox::stress {

class Walk {
public:
    // Files are chosen in the folder. Each step is noted on the trail before it is taken.
    Walk(Clerk& clerk, QString folder, QIODevice& trail);

    // Opens the window, takes the steps wherever they lead, and finds the way back to the main window.
    void through(const QString& name, quint32 seed, int steps);

    // Messages that no clerk should see, and windows without a way out.
    const QStringList& faults() const { return faults_; }

private:
    template <typename List>
    auto anyOf(const List& list)
    {
        return list[dice_.bounded(int(std::size(list)))];
    }

    bool open(const QString& name);
    bool isHome() const;
    QWidget& front() const;
    void note(const QString& step);
    void judge(const QString& message);

    void step();
    bool answerDialog();
    void pressKey();
    void type();
    void pressButton(const QList<QAbstractButton*>& buttons);
    void clickAnywhere();
    void leave();

    Clerk& clerk_;
    QString folder_;
    QIODevice& trail_;
    QRandomGenerator dice_;
    QString name_;
    QStringList faults_;
};

} // namespace semox::stress
