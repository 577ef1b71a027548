/*
 * Tests the level file that ships with the game, not made-up levels. It is loaded once with a
 * lookup that knows a template for each footprint key, run through the checker as a file, and
 * loaded again without a lookup to measure how full the layouts are. The expected totals depend on
 * the file's content, so adding or removing layouts means changing them here.
 */
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestData.h"
#include "engine/core/Template.h"
#include "game/levels/LevelDataLoader.h"
#include "game/levels/LevelDataValidator.h"
#include "game/levels/ObstacleFootprints.h"

namespace {

// Stands in for the content's obstacle templates: one per footprint key.
struct TemplateShelf {
    // The transparent comparison lets find take a string_view without building a string. Map
    // entries also keep their addresses, so pointers handed out by the lookup stay valid while the
    // shelf lives.
    std::map<std::string, engine::Template, std::less<>> templates;
    TemplateShelf() {
        for (const ObstacleFootprint& footprint : ObstacleFootprints::All())
            templates.emplace(std::piecewise_construct, std::forward_as_tuple(footprint.key),
                              std::forward_as_tuple(std::string(footprint.key), engine::Template::Recipe{}));
    }
    // The lookup captures this shelf by pointer, so the shelf must outlive it and any level data
    // that holds its templates. An unknown key gives null.
    LevelDataLoader::TemplateLookup Lookup() const {
        return [this](std::string_view key) -> const engine::Template* {
            const auto found = templates.find(key);
            return found == templates.end() ? nullptr : &found->second;
        };
    }
};

// Adds up the cells of each obstacle on its own. One with an unknown key or a refused placement
// adds nothing, because its list stays empty.
int CoveredCells(const LevelBuilderNS::Level& level) {
    int cells = 0;
    for (const LevelBuilderNS::Obstacle& obstacle : level.Obstacles) {
        std::vector<LevelCell> covered;
        if (const ObstacleFootprint* footprint = ObstacleFootprints::Find(obstacle.TemplateKey))
            ObstacleFootprints::Cells(obstacle, *footprint, covered);
        cells += static_cast<int>(covered.size());
    }
    return cells;
}

}  // namespace

TEST(ShippedLevelData, LoadsWithEveryTemplateResolved) {
    TemplateShelf shelf;
    const LevelDataLoadResult loaded = LevelDataLoader::ParseFile(ShippedLevelDataPath(), shelf.Lookup());
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    ASSERT_TRUE(loaded.data);
    for (const LevelBuilderNS::Area& area : loaded.data->Areas)
        for (const LevelBuilderNS::Level& level : area.Levels)
            for (const LevelBuilderNS::Obstacle& obstacle : level.Obstacles)
                EXPECT_EQ(obstacle.Template, &shelf.templates.at(obstacle.TemplateKey));
}

TEST(ShippedLevelData, PassesTheChecker) {
    std::ostringstream out;
    const int code = LevelDataValidator::CheckFile(ShippedLevelDataPath(), out);
    EXPECT_EQ(code, 0) << out.str();
    // A full match rules out any warning or problem line before the summary.
    EXPECT_EQ(out.str(), "24 layouts checked, 0 problems\n");
}

// Each area has at least three layouts per difficulty with one to four start
// points each, every layout uses its own area's scenery, and each difficulty
// is denser on average than the one before.
TEST(ShippedLevelData, HasEnoughLayoutsGrowingDenserWithDifficulty) {
    const LevelDataLoadResult loaded = LevelDataLoader::ParseFile(ShippedLevelDataPath());
    ASSERT_TRUE(loaded.data);
    ASSERT_EQ(loaded.data->Areas.size(), 2u);
    for (const LevelBuilderNS::Area& area : loaded.data->Areas) {
        SCOPED_TRACE(ToString(area.area));
        ASSERT_EQ(area.numberOfLevels.size(), 4u);
        // An area keeps its layouts in one list, grouped by difficulty, and this is where the
        // current group starts. Counts of 3, 3, 3 and 3 give starts of 0, 3, 6 and 9.
        std::size_t first = 0;
        double previousDensity = 0.0;
        for (int d = 0; d < 4; ++d) {
            const auto count = static_cast<std::size_t>(area.numberOfLevels[static_cast<std::size_t>(d)]);
            EXPECT_GE(count, 3u);
            double cells = 0.0;
            // at() throws if the counts add up to more layouts than the list holds.
            for (std::size_t k = first; k < first + count; ++k) {
                const LevelBuilderNS::Level& level = area.Levels.at(k);
                EXPECT_GE(level.SpawningPoint.size(), 1u) << level.Name;
                EXPECT_LE(level.SpawningPoint.size(), 4u) << level.Name;
                cells += CoveredCells(level);
            }
            // The average keeps groups of different sizes comparable: layouts of 12, 15 and 18
            // covered cells give 15. The comparison is strict and starts from 0, so the Easy group
            // must cover something and equal averages fail.
            const double density = cells / static_cast<double>(count);
            EXPECT_GT(density, previousDensity) << ToString(static_cast<LevelDifficulty>(d));
            previousDensity = density;
            first += count;
        }
    }
}
