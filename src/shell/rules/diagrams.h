// The main window's three flow diagrams: boxes on a grid, each of which opens a menu function.
#pragma once

#include <QStringList>
#include <vector>

namespace semox::shell {

struct Diagram {
    enum class Role { Basis, Document, Report };

    struct Box {
        QString screen;
        Role role;
        int column;
        double row;
    };

    // An arrow from each of the first boxes to each of the second.
    struct Flow {
        QStringList from;
        QStringList to;
        QString remark; // beside an arrow within one column
    };

    QStringList columns; // their headings
    std::vector<Box> boxes;
    std::vector<Flow> flows;
};

Diagram basicDataDiagram(); // f1
Diagram cashBookDiagram();  // f2
Diagram subsidyDiagram();   // f3

} // namespace semox::shell
