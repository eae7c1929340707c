// The main of every test program. A test that skips itself, or that is disabled, passes a run with its work undone;
// here either fails the run, whoever runs the program. A skipped test fails in its own right, so that ctest, which runs
// one test a program, hears of it too.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SkipsFail : public testing::EmptyTestEventListener {
    // A listener that comes after GoogleTest's printer hears of a test's end before it, and may still fail the test.
    void OnTestEnd(const testing::TestInfo& test) override {
        if (test.result()->Skipped())
            ADD_FAILURE_AT(test.file(), test.line()) << "The test skipped itself, which fails it.";
    }
};

/// What else kept a test from running in a run that GoogleTest passed: a skip in a set-up outside any test, in an
/// environment or a suite, or a disabled test that the run was not told to include.
const char* leftOut(const testing::UnitTest& tests) {
    if (tests.ad_hoc_test_result().Skipped())
        return "the environment skipped the tests";
    for (int index = 0; index < tests.total_test_suite_count(); ++index)
        if (tests.GetTestSuite(index)->ad_hoc_test_result().Skipped())
            return "a suite skipped its tests in its set-up";
    if (tests.reportable_disabled_test_count() > 0 && !GTEST_FLAG_GET(also_run_disabled_tests))
        return "a test is disabled";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    tests.listeners().Append(new SkipsFail);
    const int verdict = RUN_ALL_TESTS();
    if (verdict != 0 || GTEST_FLAG_GET(list_tests))
        return verdict;
    if (const char* reason = leftOut(tests)) {
        std::printf("[  FAILED  ] The run, since %s.\n", reason);
        return 1;
    }
    return 0;
}
