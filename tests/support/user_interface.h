// Runs the event loop on a stack of its own, so that a test reads from top to bottom although modal
// windows wait in nested loops.
#pragma once

#include <functional>
#include <memory>

namespace semox {

// Before the QApplication is made.
void useOffscreenDisplay();

class UserInterface {
public:
    UserInterface();
    // Every modal window must have been closed.
    ~UserInterface();

    // Does the action inside the innermost event loop, and returns once the program waits for the user
    // again: because the action is over, or because it has opened a modal window.
    void perform(std::function<void()> action);

private:
    struct Stacks;
    std::unique_ptr<Stacks> stacks_;
};

} // namespace semox
