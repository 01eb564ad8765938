// The entry of every test program. No test needs a display. Started with a job's name, the program does
// that job for a test in another process.

#include "support/child.h"
#include "support/user_interface.h"

#include <QApplication>
#include <cstdio>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    semox::useOffscreenDisplay();
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    if (const std::optional<int> exitCode = semox::childJobExitCode()) {
        // Like a killed workstation, a finished one leaves without tidying up. (Not every stream: the
        // input is being read until the end.)
        std::fflush(stdout);
        std::_Exit(*exitCode);
    }
    return RUN_ALL_TESTS();
}
