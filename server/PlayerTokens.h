#pragma once
#include <string>

// The secrets that name players. A token is 32 random bytes in hex, handed to
// the player once at sign-up and kept in their profile; the store keeps only
// its SHA-256, so a copy of the store signs nobody in. A player id is public
// (it names entries on the boards) and says nothing about the token.
class PlayerTokens {
public:
    static std::string NewToken();
    static std::string NewPlayerId();
    // Whether `text` has the form of a token (so nothing else is ever hashed or looked up).
    static bool LooksLikeToken(const std::string& text);
    // SHA-256 in hex (of a token, or of any bytes).
    static std::string Hash(const std::string& token);
};
