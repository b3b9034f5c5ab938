// The log-line lookup the other tests rely on: "<any>" matches only where it stands, and
// lines are found in order whatever comes between them. A lookup that accepted too much
// would let every log check pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LinesInOrder.h"

namespace {

TEST(LinesInOrder, AnyStandsForAnyTextAndTheRestMustBeThere) {
    struct Case {
        const char* line;
        const char* expected;
        bool matches;
    } cases[] = {
        {"MWND: Joining Loop", "MWND: Joining Loop", true},
        {"MWND: Joining Loop ", "MWND: Joining Loop", false},
        {"", "", true},
        {"MWND: Average FPS: 59.9871", "MWND: Average FPS: <any>", true},
        {"MWND: Average FPS: ", "MWND: Average FPS: <any>", true},
        {"MWND: Average FP", "MWND: Average FPS: <any>", false},
        {"      CPU    'x86'", "      CPU    '<any>'", true},
        {"      CPU    'x86", "      CPU    '<any>'", false},
        {"      width = 64, height = 32, channels = 3", "      width = <any>, height = <any>, channels = 3",
         true},
        {"      width = 64, channels = 3", "      width = <any>, height = <any>, channels = 3", false},
        {"ab", "a<any>b<any>b", false}, // the middle part may not overlap the end
        {"abb", "a<any>b<any>b", true},
        {"DLST: 'CAVE_3D' ID = 2", "DLST: 'BERGE_3D' ID = <any>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineMatches(c.line, c.expected), c.matches)
            << '"' << c.line << "\" against \"" << c.expected << '"';
}

TEST(LinesInOrder, FindsEachLineAfterThePreviousOneAndNamesTheFirstThatIsNot) {
    const std::vector<std::string> log = {"start", "", "one", "unrelated", "two", "", "end"};
    struct Case {
        const char* name;
        std::vector<std::string> expected;
        const char* failure; // a part of the message, or "" when the lines are found
    } cases[] = {
        {"in order with lines between", {"start", "one", "two", "end"}, ""},
        {"the same text twice", {"", ""}, ""},
        {"nothing expected", {}, ""},
        {"out of order",
         {"one", "two", "start"},
         "out of order: expected line 3 of 3 \"start\" is at line 1"},
        {"missing", {"one", "three"}, "missing: expected line 2 of 2 \"three\""},
        {"once too often", {"", "", ""}, "missing: expected line 3 of 3 \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ::testing::AssertionResult found = LinesInOrder(log, c.expected);
        EXPECT_EQ(static_cast<bool>(found), std::string(c.failure).empty()) << found.message();
        EXPECT_NE(std::string(found.message()).find(c.failure), std::string::npos) << found.message();
    }
    EXPECT_EQ(LineStartingWith(log, "tw"), "two");
    EXPECT_EQ(LineStartingWith(log, "three"), "");
}

} // namespace
