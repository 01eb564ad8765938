// Opens every registered window and runs every print screen, noting what is wrong and taking pictures. On a
// display that has room for the main window's usual size, nothing but lists scrolls; on any display,
// everything that a user works can be brought into view.
#pragma once

#include "support/clerk.h"

namespace semox {

class Gallery {
public:
    // Without a folder nothing is kept. Pictures go to screens/ in it, and reports to reports/.
    explicit Gallery(Clerk& clerk, QString folder = {});

    void visit(const QString& name);
    void fillIn(const Values& values);
    void photograph(const QString& name);

    const QStringList& faults() const { return faults_; }
    // Those that have been run.
    const QSet<QString>& layouts() const { return layouts_; }

private:
    void inspect(const QString& name);
    QStringList cutTexts() const;
    QStringList columnsPastEdge(const QString& name) const;
    QStringList outOfReach() const;
    QStringList cramped() const;
    void printEveryVariant(const QString& name);
    void keep(const Report& report);
    void print(const QString& name);

    Clerk& clerk_;
    QTemporaryDir scratch_;
    QString folder_;
    QSize opened_; // of the main window
    QStringList faults_;
    QSet<QString> layouts_;
};

} // namespace semox
