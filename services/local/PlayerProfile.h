#pragma once
#include <filesystem>
#include <string>

// The desktop player's game-services profile, kept as "profile.json" in the
// data directory: the name the player signs in as, whether they are signed
// in, whether they have answered the sign-in prompt, and the token of the
// leaderboard server they play on, if any (the file is readable by its owner only). Saved on every
// change (crash-safe); a damaged file is set aside with a message and the
// profile starts afresh. With no directory it lives in memory only.
class PlayerProfile {
public:
    static constexpr const char* kFileName = "profile.json";

    // `defaultName` names a new profile.
    PlayerProfile(const std::filesystem::path& directory, std::string defaultName);

    const std::string& Name() const { return name_; }
    bool SignedIn() const { return signedIn_; }
    bool PromptAnswered() const { return promptAnswered_; }
    // Whether the profile is kept across runs (it has a directory).
    bool Kept() const { return !path_.empty(); }

    void SetSignedIn(bool signedIn);
    void SetPromptAnswered();

    // The token the leaderboard server at `server` issued this player; empty
    // when it has issued none (or the token is for another server).
    std::string OnlineToken(const std::string& server) const { return server == onlineServer_ ? onlineToken_ : ""; }
    void SetOnlineToken(const std::string& server, const std::string& token);

    // The name for a new profile: the login name with a capital first
    // letter, or "Player".
    static std::string LoginName();

private:
    void Load();
    void Save();

    std::filesystem::path path_;
    std::string name_;
    bool signedIn_ = false;
    bool promptAnswered_ = false;
    bool writable_ = true;
    std::string onlineServer_;
    std::string onlineToken_;
};
