// The strip of picture buttons along a window's edge, of which the command, list and print bars are made.
#pragma once

#include "classlib/screen.h"

namespace semox {

class Bar : public QWidget {
public:
    enum class Edge { Top, Bottom };

    Bar(Screen& screen, Edge edge);

    // With a right, the button is there only for a user who has it.
    Button& add(ButtonFace face, std::optional<Right> right, std::function<void()> press);
    // Opens the screen's adjustment window, unless rights or settings withhold it.
    Button& addAdjust(ButtonFace face);
    void addSeparator();
    void addStretch();
    // fhelp: calculator, help and calendar, at the far end.
    void addTools();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class Rows;

    Screen& screen_;
    Edge edge_;
    Rows* row_;
};

} // namespace semox
