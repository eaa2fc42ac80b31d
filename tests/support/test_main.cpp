// Every test program runs with a real QApplication on the offscreen platform and answers dialogs itself; a test
// that leaves a box unread or an answer unused fails (support/dialog_listener.h).

#include "support/dialog_listener.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialogs::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    // After the result printer: the end of a test reaches the listeners in reverse, so its failures are printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogListener);
    return RUN_ALL_TESTS();
}
