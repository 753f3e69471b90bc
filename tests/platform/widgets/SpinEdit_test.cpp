/*
 * Puts start texts into a SpinEdit, steps it and checks that the value stops at the ends of the
 * 32-bit signed range instead of wrapping round.
 */
#include "platform/widgets/SpinEdit.h"

#include <gtest/gtest.h>

using brov::widgets::SpinEdit;

namespace {

TEST(SpinEdit, StepsStopAtTheEndsOfTheIntegerRange)
{
    struct Case {
        const char* name;
        const char* text;
        int steps;
        const char* after;
    } cases[] = {
        {"up by one", "2028", 1, "2029"},
        {"down by one", "2028", -1, "2027"},
        {"up to the top", "2147483646", 1, "2147483647"},
        {"up at the top stays", "2147483647", 1, "2147483647"},
        {"a long step up stops at the top", "2147483640", 100, "2147483647"},
        {"down to the bottom", "-2147483647", -1, "-2147483648"},
        {"down at the bottom stays", "-2147483648", -1, "-2147483648"},
        {"a long step down stops at the bottom", "-2147483640", -100, "-2147483648"},
        {"a text that is no whole number counts as 0", "abc", 1, "1"},
        {"so does a number beyond the range", "2147483648", -1, "-1"},
    };
    for (const auto& c : cases) {
        SpinEdit edit;
        edit.setText(QString::fromUtf8(c.text));
        // From 2147483640 a step of 100 would pass the top by 93, so the text must stop at
        // 2147483647.
        edit.stepBy(c.steps);
        EXPECT_EQ(edit.text().toStdString(), c.after) << c.name;
    }
}

} // namespace
