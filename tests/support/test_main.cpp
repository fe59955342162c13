// The main() of every app test: the program's own application object
// (offscreen) around GoogleTest, so the error hook runs as in the program.
#include "app/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // gtest_discover_tests runs the binary without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    vantalo::VantaloApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
