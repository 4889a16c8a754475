// Entry point of every test program: makes the run headless and repeatable
// before any test starts, whether it is started by CTest or by hand.

#include <gtest/gtest.h>

#include "tests/HeadlessRun.h"

int main(int argc, char** argv) {
    QuenzaEngine::TestSupport::MakeRunHeadless();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
