/*
 * Checks that a field name gives an index only when prefix, dot and number make up the whole name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "ui/screens/ScreenFields.h"

TEST(ScreenFields, OnlyAWholeNumberBelowTheCountAfterPrefixAndDotIsAnIndex) {
    struct Case {
        std::string_view name;
        std::optional<std::size_t> index;
    };
    // With a count of 5, index 4 is the last one accepted. The twenty-digit number exceeds 64 bits
    // and must be refused, not wrapped.
    const Case cases[] = {{"stars.0", 0},     {"stars.4", 4},        {"stars.5", std::nullopt},
                          {"stars.", std::nullopt}, {"stars", std::nullopt}, {"stars.-1", std::nullopt},
                          {"stars.2x", std::nullopt}, {"starsX2", std::nullopt}, {"planets.1", std::nullopt},
                          {"stars.99999999999999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ScreenFields::Index(c.name, "stars", 5), c.index) << c.name;
}
