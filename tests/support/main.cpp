// The entry of every test program. No test needs a display.

#include "support/user_interface.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    semox::useOffscreenDisplay();
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
