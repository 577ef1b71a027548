#pragma once
#include <filesystem>
#include <string>

// The desktop player's game-services profile, kept as "profile.json" in the
// data directory: the name the player signs in as, whether they are signed
// in, and whether they have answered the sign-in prompt. Saved on every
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

    void SetSignedIn(bool signedIn);
    void SetPromptAnswered();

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
};
