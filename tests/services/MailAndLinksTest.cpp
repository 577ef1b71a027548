/*
 * Tests the links the game hands to the window and the configuration those links are built from. A
 * link test builds a ServiceWorld, triggers a mail, store or developer link, and reads back the
 * window's list of addresses, which keeps the order of the calls. One test makes the window refuse
 * links and checks the notice the player gets instead. The configuration tests need no world: one
 * reads the shipped configuration, the other spoils one value at a time in a good text and checks
 * that the error names it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/SendEmailScript.h"
#include "services/ServiceConfig.h"
#include "services/ServiceLinks.h"
#include "services/ServicePlatform.h"
#include "tests/services/ServiceWorld.h"

// Forwards to SendEmailScript::MyEscapeURL, so that the escaping can be checked without an engine
// object or a window.
class SendEmailScriptTestPeer {
public:
    static std::string Escape(std::string_view text) { return SendEmailScript::MyEscapeURL(text); }
};

namespace {
using services_test::ServiceWorld;
}

TEST(MailLink, EscapesEachComponentByteByByte) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Hex digits come out in lower case, and a space becomes %20, not a plus. Text is escaped byte
    // by byte, so the two UTF-8 bytes of an accented e give two escapes, %c3%a9. The last row
    // holds the punctuation that passes through unchanged beside letters and digits; the
    // apostrophe is not among it and becomes %27.
    const Case cases[] = {
        {"", ""},
        {"Tell us your opinion: \n\n", "Tell%20us%20your%20opinion%3a%20%0a%0a"},
        {"Tell us what you didn't like: \n\n", "Tell%20us%20what%20you%20didn%27t%20like%3a%20%0a%0a"},
        {"Zorbly Player Email", "Zorbly%20Player%20Email"},
        {"a+b", "a%2bb"},
        {"caf\xc3\xa9", "caf%c3%a9"},
        {"\t\x7f", "%09%7f"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"-._~()*AZaz09", "-._~()*AZaz09"},
    };
    for (const Case& c : cases) EXPECT_EQ(SendEmailScriptTestPeer::Escape(c.text), c.escaped) << c.text;
}

TEST(MailLink, OpensTheLinkWithTheRecipientAsItIsAndEmptyFieldsKept) {
    ServiceWorld world;
    auto& mail = world.engine.CreateObject("Mail").AddComponent<SendEmailScript>();
    // The plus sign in the recipient shows that the address goes into the link unescaped, while
    // the subject and body are escaped.
    mail.SendEmail("Zorbly Issue", "Tell us what you didn't like: \n\n", "help+zorbly@example.org");
    mail.SendEmail("", "", "help@example.org");
    // An assertion that stops the test, because the lines below index the list.
    ASSERT_EQ(world.window.OpenedUrls().size(), 2u);
    EXPECT_EQ(world.window.OpenedUrls()[0],
              "mailto:help+zorbly@example.org?subject=Zorbly%20Issue&body=Tell%20us%20what%20you%20didn%27t%20like%3a%20%0a%0a");
    EXPECT_EQ(world.window.OpenedUrls()[1], "mailto:help@example.org?subject=&body=");
    EXPECT_EQ(ServicePlatform::LastUrl(), world.window.OpenedUrls()[1]);
}

TEST(StoreLink, OpensTheStoreAppWhereItIsTakenAndTheWebPageElsewhere) {
    ServiceWorld world;
    EXPECT_EQ(ServiceLinks::StoreWebLink(), "https://store.zorbly.org/store/apps/details?id=org.zorbly.snake");
    // No app has taken the market scheme yet, so this call falls back to the web page. The same
    // call after AddScheme opens the market link.
    ServiceLinks::OpenStore();
    world.shell.AddScheme("market");
    ServiceLinks::OpenStore();
    ServiceLinks::OpenDeveloperPage();
    ASSERT_EQ(world.window.OpenedUrls().size(), 3u);
    EXPECT_EQ(world.window.OpenedUrls()[0], ServiceLinks::StoreWebLink());
    EXPECT_EQ(world.window.OpenedUrls()[1], "market://details?id=org.zorbly.snake");
    EXPECT_EQ(world.window.OpenedUrls()[2], ServiceConfig::Current().developerPage);
}

// Where nothing opens links, the player is told on the screen, with the
// address to use by hand; an opened link tells nothing.
TEST(UnopenedLink, ThePlayerIsToldWithTheAddressToUseByHand) {
    ServiceWorld world;
    std::vector<std::vector<std::string>> notices;
    ServicePlatform::SetNotice([&](const std::string& title, const std::string& message, const std::string& smallPrint) {
        // Each notice is kept as title, message and small print, so notices[i][2] is the address
        // the player can copy.
        notices.push_back({title, message, smallPrint});
    });
    ServiceLinks::OpenDeveloperPage();
    EXPECT_TRUE(notices.empty());

    // From here the window refuses every link, and each refusal must produce one notice.
    world.window.SetOpensUrls(false);
    ServiceLinks::OpenDeveloperPage();
    auto& mail = world.engine.CreateObject("Mail").AddComponent<SendEmailScript>();
    mail.SendEmail("Zorbly Player Email", "Tell us your opinion: \n\n", "help@example.org");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0][0], "Cannot open the link");
    EXPECT_NE(notices[0][1].find("install xdg-utils"), std::string::npos) << notices[0][1];
    EXPECT_EQ(notices[0][2], ServiceConfig::Current().developerPage);
    EXPECT_EQ(notices[1][0], "Cannot write the mail");
    EXPECT_EQ(notices[1][2], "help@example.org");
    // The window records refused links too: one opened developer page, one refused developer page
    // and one refused mail make three.
    EXPECT_EQ(world.window.OpenedUrls().size(), 3u);
}

TEST(ServicesConfiguration, TheShippedFileHoldsEveryValue) {
    const ServiceConfig config = services_test::ShippedConfig();
    EXPECT_EQ(config.packageId, "org.zorbly.snake");
    EXPECT_EQ(config.adsGameId.size(), 7u);
    EXPECT_EQ(config.leaderboards.size(), 8u);
}

TEST(ServicesConfiguration, NamesTheMissingOrMalformedValue) {
    // The text each case below starts from. It has to parse by itself, or the failures that follow
    // would prove nothing about the spoiled value.
    const std::string good = R"({"packageId": "org.zorbly.snake", "supportEmail": "a@b.org",
        "developerPage": "https://zorbly.org/", "storeHost": "store.zorbly.org",
        "ads": {"gameId": "1234567", "testMode": true}, "leaderboards": {
        "leaderboard_top_easy_heroes__village": "AAAAAAAAAAAAAAAAA1", "leaderboard_top_medium_heroes__village": "AAAAAAAAAAAAAAAAA2",
        "leaderboard_top_hard_heroes__village": "AAAAAAAAAAAAAAAAA3", "leaderboard_top_very_hard_heroes__village": "AAAAAAAAAAAAAAAAA4",
        "leaderboard_top_easy_heroes__egypt": "AAAAAAAAAAAAAAAAA5", "leaderboard_top_medium_heroes__egypt": "AAAAAAAAAAAAAAAAA6",
        "leaderboard_top_hard_heroes__egypt": "AAAAAAAAAAAAAAAAA7", "leaderboard_top_very_hard_heroes__egypt": "AAAAAAAAAAAAAAAAA8"}})";
    std::string error;
    ASSERT_TRUE(ServiceConfig::Parse(good, "good.json", error)) << error;
    struct Case {
        const char* from;
        const char* to;
        const char* named;
    };
    // The first case removes the comma along with the value, so the rest stays valid JSON and the
    // error is about the missing key. Where a leaderboard key is renamed, the error must name the
    // key that is now missing.
    const Case cases[] = {
        {R"("packageId": "org.zorbly.snake",)", "", "'packageId' is missing"},
        {"a@b.org", "not-an-address", "'supportEmail'"},
        {"https://zorbly.org/", "http://zorbly.org/", "'developerPage'"},
        {R"("1234567")", R"("123456")", "'ads.gameId'"},
        {"\"testMode\": true", "\"testMode\": \"yes\"", "'ads.testMode'"},
        {"AAAAAAAAAAAAAAAAA7", "short", "'leaderboards.leaderboard_top_hard_heroes__egypt'"},
        {R"("leaderboard_top_easy_heroes__egypt")", R"("leaderboard_top_easy_heroes__mars")", "leaderboard_top_easy_heroes__egypt' is missing"},
        {"{\"packageId\"", "[\"packageId\"", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Replaces the first occurrence only. The searched text must occur in the good text, since
        // replace throws std::out_of_range when find returns npos.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        // The string is shared by all cases, so an old message must not satisfy the checks of the
        // next one.
        error.clear();
        EXPECT_FALSE(ServiceConfig::Parse(text, "bad.json", error)) << c.to;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}
