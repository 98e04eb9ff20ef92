// Test entry point: a Qt application object (widgets for UI tests) and isolated XDG folders.
#ifdef ZENTREL_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

namespace zentrel::test {
void installIsolatedEnvironment();
}

int main(int argc, char** argv) {
#ifdef ZENTREL_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    zentrel::test::installIsolatedEnvironment();
    return RUN_ALL_TESTS();
}
