/*
 * Checks how a broken-down local time becomes a PNG file name, and how a name is read back into
 * its capture number. A table of times pins exact names, and the current time is checked for shape
 * only, since its digits can't be known beforehand. The last test covers both directions: the
 * number that goes into a name, and the one taken out of it or refused.
 */
#include "services/CaptureFileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

struct NameCase {
    int year, month, day, hour, minute, second;
    const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.expected; }

class CaptureFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaptureFileNames, AreTheLocalDateAndTimeZeroPaddedOnA24HourClock) {
    const NameCase& c = GetParam();
    // std::tm counts years from 1900 and months from 0, so March 2021 is stored as 121 and 2.
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    EXPECT_EQ(CaptureFileName::ForLocalTime(local), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Times, CaptureFileNames,
                         ::testing::Values(NameCase{2021, 3, 7, 14, 25, 30, "2021-03-07-142530.png"},
                                           NameCase{2024, 1, 2, 3, 4, 5, "2024-01-02-030405.png"},
                                           NameCase{1999, 12, 31, 23, 59, 59, "1999-12-31-235959.png"},
                                           NameCase{2030, 10, 1, 0, 0, 0, "2030-10-01-000000.png"},
                                           NameCase{2022, 6, 15, 12, 0, 9, "2022-06-15-120009.png"}));

TEST(CaptureFileName, OfThisMomentHasTheFixedShape) {
    const std::string name = CaptureFileName::ForLocalTime(CaptureFileName::LocalNow());
    // The pattern has 21 characters. The assert stops the test on a shorter name, which the fixed
    // indexes below would overrun.
    ASSERT_EQ(name.size(), std::string("yyyy-MM-dd-HHmmss.png").size());
    for (std::size_t i : {4u, 7u, 10u}) EXPECT_EQ(name[i], '-') << name;
    EXPECT_EQ(name.substr(17), ".png");
}

}  // namespace

TEST(CaptureFileName, NumbersTheCapturesOfOneSecondAndKnowsNoOtherNames) {
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    // Number 1 adds no suffix; 12 adds "-12" before the extension.
    EXPECT_EQ(CaptureFileName::ForLocalTime(local, 1), "2021-03-07-000000.png");
    EXPECT_EQ(CaptureFileName::ForLocalTime(local, 12), "2021-03-07-000000-12.png");
    // Empty braces mean no number: a suffix of 0, another extension, missing seconds or a leading
    // extra character.
    const std::pair<const char*, std::optional<int>> names[] = {
        {"2021-03-07-142530.png", 1},    {"2021-03-07-142530-2.png", 2}, {"2021-03-07-142530-10.png", 10},
        {"2021-03-07-142530-0.png", {}}, {"2021-03-07-142530.zrp", {}},  {"notes.png", {}},
        {"2021-03-07-1425.png", {}},     {"x2021-03-07-142530.png", {}},
    };
    for (const auto& [name, number] : names) EXPECT_EQ(CaptureFileName::NumberOf(name), number) << name;
}
