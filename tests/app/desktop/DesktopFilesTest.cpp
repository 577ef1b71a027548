/*
 * Compares the texts in the packaging folder with the program they describe, so that an option, a
 * bindable key or a version number cannot change in one place only. Options are collected from
 * both the manual page and the help text by the same parser, then checked one way: what the help
 * names, the manual must name. The metainfo and the changelog are each compared with
 * ZORBLY_VERSION.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "app/CommandLine.h"
#include "app/desktop/KeyBindings.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Reads from the source tree, so the ".in" files are seen as they are stored there.
std::string Packaging(const std::string& name) {
    return test_support::ReadFile(std::string(ZORBLY_SOURCE_DIR) + "/packaging/" + name);
}

// Every "--option" a text names; roff's escaped dashes ("\\-") count as dashes.
std::set<std::string> Options(std::string text) {
    // Erasing the backslash turns "\-\-window" into "--window". The search goes on from the same
    // index because the text has moved up by one.
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    std::set<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        // The name ends at the first character that is neither a lowercase letter nor a dash, so
        // "--window=300x400" gives "--window" and a bare "--" gives nothing.
        std::size_t end = at + 2;
        while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        if (end > at + 2) options.insert(text.substr(at, end - at));
    }
    return options;
}

}  // namespace

TEST(DesktopFiles, TheManualPageDescribesEveryOptionOfTheHelpAndEveryBindableKey) {
    const std::string manual = Packaging("zorbly.6.in");
    const std::set<std::string> described = Options(manual);
    const std::set<std::string> helped = Options(CommandLine::Usage());
    // Without this guard an empty set would let the loop below pass with nothing checked.
    ASSERT_TRUE(helped.count("--check-levels") && helped.count("--window")) << "the help's options are not read";
    for (const std::string& option : helped)
        EXPECT_TRUE(described.count(option)) << option << " is in --help but not in zorbly.6";
    for (const KeyBindings::Row& row : KeyBindings::Table())
        EXPECT_NE(manual.find("keys." + std::string(row.name)), std::string::npos) << row.name;
    EXPECT_NE(CommandLine::Usage().find("zorbly(6)"), std::string::npos);
}

TEST(DesktopFiles, TheMetainfoHasReleaseNotesForThisVersion) {
    const std::string metainfo = Packaging("org.zorbly.zorbly.metainfo.xml.in");
    const std::string opening = "<release version=\"";
    const std::size_t first = metainfo.find(opening);
    ASSERT_NE(first, std::string::npos);
    // Only the first release element is read, so the newest release has to stand at the top of the
    // list.
    const std::size_t start = first + opening.size();
    EXPECT_EQ(metainfo.substr(start, metainfo.find('"', start) - start), ZORBLY_VERSION)
        << "the newest release in the metainfo is not this version";
}

// The Debian changelog's newest entry is this version, as lintian and dpkg
// read it: "zorbly (VERSION) DIST; urgency=...".
TEST(DesktopFiles, TheDebianChangelogStartsWithThisVersion) {
    // The + 1 keeps the closing bracket. With no bracket at all, npos + 1 wraps to 0 and the empty
    // text fails the comparison.
    const std::string changelog = Packaging("changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find(')') + 1), "zorbly (" + std::string(ZORBLY_VERSION) + ")")
        << changelog.substr(0, changelog.find('\n'));
}
