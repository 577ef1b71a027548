#pragma once
#include <filesystem>
#include <string>

// The desktop player's game-services profile, kept as "profile.json" in the
// data directory: the name the player signs in as, whether they are signed
// in, whether they have answered the sign-in prompt, and the token of the
// leaderboard server they play on, if any (the file is readable by its owner only). Saved on every
// change (crash-safe) under the data directory's lock: the file is read
// again and only what this process changed is written over it, so another
// process's changes are kept. A damaged file (not JSON, a wrong type, a key
// given twice) is set aside with a message and the profile starts afresh.
// With no directory it lives in memory only.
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

    // Whether a change was made that the file does not hold, because writing failed.
    bool HasUnsavedChanges() const { return changed_ != 0; }

private:
    enum Field : unsigned { kSignedIn = 1, kPromptAnswered = 2, kOnline = 4 };

    void Load();
    // Reads the file as it is now into this profile's fields (all of them,
    // or only those not in `changed_`); a damaged file is set aside. False
    // when it cannot be read or set aside (reported; writing is then off).
    bool ReadCurrent(bool onlyUnchanged, bool& setAside);
    void Change(Field field);
    void Save();
    void SaveLocked();

    std::filesystem::path path_;
    std::string name_;
    bool signedIn_ = false;
    bool promptAnswered_ = false;
    bool writable_ = true;
    // The fields changed since the last write that succeeded.
    unsigned changed_ = 0;
    std::string onlineServer_;
    std::string onlineToken_;
};
