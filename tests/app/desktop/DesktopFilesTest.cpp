#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/CommandLine.h"
#include "app/desktop/KeyBindings.h"
#include "tests/support/ScratchDirectory.h"

namespace {

std::string Packaging(const std::string& name) {
    return test_support::ReadFile(std::string(ZORBLY_SOURCE_DIR) + "/packaging/" + name);
}

// Every "--option" a text names.
std::set<std::string> Options(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

}  // namespace

TEST(DesktopFiles, TheManualPageDescribesEveryOptionOfTheHelpAndEveryBindableKey) {
    // roff escapes the dashes of an option.
    std::string manual = std::regex_replace(Packaging("zorbly.6.in"), std::regex(R"(\\-)"), "-");
    const std::set<std::string> described = Options(manual);
    for (const std::string& option : Options(CommandLine::Usage()))
        EXPECT_TRUE(described.count(option)) << option << " is in --help but not in zorbly.6";
    for (const KeyBindings::Row& row : KeyBindings::Table())
        EXPECT_NE(manual.find("keys." + std::string(row.name)), std::string::npos) << row.name;
    EXPECT_NE(CommandLine::Usage().find("zorbly(6)"), std::string::npos);
}

TEST(DesktopFiles, TheMetainfoHasReleaseNotesForThisVersion) {
    const std::string metainfo = Packaging("org.zorbly.Zorbly.metainfo.xml.in");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(metainfo, first, std::regex(R"re(<release version="([^"]+)")re")));
    EXPECT_EQ(first[1], ZORBLY_VERSION) << "the newest release in the metainfo is not this version";
}
