// The frame that the three change documents share: entry screen, query window, lists and picker.
#pragma once

#include "classlib/kit.h"
#include "payroll/rules/change_reports.h"

namespace semox::payroll {

struct ChangeFrame {
    struct WindowNames {
        QString entry;
        QString picker;
        QString query;
        QString resultList;
        QString browseList;
        QString report;
    };

    QString caption; // the other windows' captions begin with it
    Counter counter;
    WindowNames windows;
    QString dateCaption = "異動日期";
    bool editMayChangeEmployee = false;
    bool findsByIdNumber = true;

    std::function<Item()> values; // under the header
    // The employee's code was left, and the document has taken the name.
    std::function<void(Screen&, Record& change, const Record& employee)> onEmployee;
    std::function<void(Screen&, Document&)> save;

    std::vector<Input> browseColumns;
    std::vector<BrowseList::Order> browseOrders;
};

// All of its windows but the report.
void registerFrame(Registry& screens, const ChangeFrame& frame);

// The values before the change, which are read-only, beside those after it.
Item beforeAndAfter(std::vector<Input> before, const std::vector<Item>& after);

// The range "period", from the first document on file to the last.
Range documentPeriod(const Counter& counter);
// The report screen that goes by period and employees.
PrintScreen periodReport(const QString& caption, const Counter& counter,
                         Report (*rule)(Store&, const ChangeConditions&));

} // namespace semox::payroll
