/*
 * Keeps each post as a small binary file whose zero-padded number gives its place in the queue.
 * Add encodes a post and writes it under the next number, Oldest decodes the lowest-numbered file
 * that is intact, and Remove deletes it once the caller is finished. The directory is the only
 * state: it is listed afresh on each call, so posts from an earlier run are picked up without any
 * index.
 */
#include "services/online/ScoreOutbox.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/storage/AtomicFile.h"

namespace {
constexpr char kMagic[4] = {'Z', 'P', 'S', 'T'};
constexpr char kVersion = 1;
constexpr const char* kExtension = ".post";
constexpr std::size_t kNameDigits = 10;
constexpr std::size_t kMaxBoardName = 64;

// Layout: 4 magic bytes, version, board size, board, 8 bytes of length in the machine's byte
// order, then the replay to the end. For "Egypt" the replay starts at byte 6 + 5 + 8 = 19. The
// size has one byte, which Add's limit on the name keeps sufficient.
std::string Encode(const std::string& board, std::int64_t length, const std::string& replay) {
    std::string bytes(kMagic, sizeof kMagic);
    bytes += kVersion;
    bytes += static_cast<char>(board.size());
    bytes += board;
    char number[sizeof length];
    std::memcpy(number, &length, sizeof length);
    bytes.append(number, sizeof number);
    bytes += replay;
    return bytes;
}

bool Decode(const std::string& bytes, ScoreOutbox::Post& post) {
    // The fixed header is 4 + 1 + 1 = 6 bytes; testing the size first makes the reads of bytes 4
    // and 5 valid.
    if (bytes.size() < 6 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || bytes[4] != kVersion) return false;
    // Through a signed char, a size above 127 would turn negative and pass the limit check.
    const auto boardSize = static_cast<unsigned char>(bytes[5]);
    if (boardSize > kMaxBoardName || bytes.size() < 6 + boardSize + sizeof post.length) return false;
    post.board = bytes.substr(6, boardSize);
    std::memcpy(&post.length, bytes.data() + 6 + boardSize, sizeof post.length);
    post.replay = bytes.substr(6 + boardSize + sizeof post.length);
    return true;
}
}  // namespace

std::vector<std::filesystem::path> ScoreOutbox::Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a directory that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error))
        if (entry.path().extension() == kExtension && entry.path().stem().string().size() == kNameDigits)
            files.push_back(entry.path());
    // Text order equals numeric order because the names have equal width: 0000000009 comes before
    // 0000000010.
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t ScoreOutbox::Count() const { return Files().size(); }

std::string ScoreOutbox::Add(const std::string& board, std::int64_t length, const std::string& replay,
                             std::string& file) {
    if (board.size() > kMaxBoardName) return "the board's name is too long";
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) return "cannot make the outbox " + directory_.string() + ": " + error.message();
    const std::vector<std::filesystem::path> files = Files();
    // One more than the highest number present, so after 0000000007.post comes 0000000008.post; an
    // empty outbox starts again at 1.
    const unsigned long long next = files.empty() ? 1 : std::stoull(files.back().stem().string()) + 1;
    std::string name = std::to_string(next);
    name.insert(0, kNameDigits - std::min(kNameDigits, name.size()), '0');
    file = name + kExtension;
    std::string failure;
    if (engine::AtomicFile::Write(directory_ / file, Encode(board, length, replay), failure)) return {};
    return "cannot keep the post in " + directory_.string() + ": " + failure;
}

std::optional<ScoreOutbox::Post> ScoreOutbox::Oldest(std::vector<std::string>& problems) {
    for (const std::filesystem::path& file : Files()) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Post post;
        if (in.bad() || !Decode(bytes, post)) {
            std::error_code error;
            // The new extension takes the file out of what Files() matches, so it no longer stands
            // in front of the posts behind it.
            std::filesystem::rename(file, file.string() + ".damaged", error);
            problems.push_back("the waiting post " + file.string() + " is damaged; moved it aside and went on with the next");
            continue;
        }
        post.file = file.filename().string();
        return post;
    }
    return std::nullopt;
}

void ScoreOutbox::Remove(const Post& post) {
    std::error_code error;
    // A file that is already gone is not an error here.
    std::filesystem::remove(directory_ / post.file, error);
}
