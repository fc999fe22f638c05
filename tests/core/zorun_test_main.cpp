#include <gtest/gtest.h>

#include <cstdio>

// Runs the linked tests; a run in which no test was selected fails, so that a
// filter or a build that loses every test is never reported as a success.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test ran\n");
        return 1;
    }
    return result;
}
