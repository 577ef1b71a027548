/*
 * Makes tokens and player ids from OpenSSL's random generator and writes them, like the hashes, as
 * lowercase hex. Nothing is kept between calls.
 */
#include "server/PlayerTokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kPlayerIdBytes = 8;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xf];
    }
    return text;
}

std::string RandomHex(std::size_t size) {
    // The buffer fits the larger of the two sizes, so `size` must not exceed kTokenBytes.
    unsigned char bytes[kTokenBytes];
    if (RAND_bytes(bytes, static_cast<int>(size)) != 1) throw std::runtime_error("no random bytes for a new player");
    return Hex(bytes, size);
}
}  // namespace

std::string PlayerTokens::NewToken() { return RandomHex(kTokenBytes); }
std::string PlayerTokens::NewPlayerId() { return RandomHex(kPlayerIdBytes); }

// 32 bytes make 64 digits. Uppercase is refused because Hash works on the text, where "AB" and
// "ab" would give different hashes.
bool PlayerTokens::LooksLikeToken(const std::string& text) {
    if (text.size() != 2 * kTokenBytes) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PlayerTokens::Hash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr);
    return Hex(digest, size);
}
