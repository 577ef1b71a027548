/*
 * Turns each post into one small file and reads the files back in the order of their numbers. Add
 * encodes a post and writes it under the next number; Oldest decodes the first usable one but
 * leaves it in place, so a post is gone only once Remove is called with it. The directory itself
 * is the queue: its files are listed again at each call, and memory holds only the names already
 * reported, guarded by reportedMutex_.
 */
#include "services/online/ScoreOutbox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/PreferenceStore.h"
#include "game/replay/ReplayCodec.h"

namespace {
constexpr char kMagic[4] = {'Z', 'P', 'S', 'T'};
constexpr char kVersion = 1;
constexpr const char* kExtension = ".post";
constexpr std::size_t kMaxBoardName = 64;
// The largest header: 4 bytes of magic, 1 of version, 1 for the name's size, up to 64 of name and
// 8 of length, 78 in all. Oldest adds it to the largest replay as its read limit, so a post with
// the longest name still fits.
constexpr std::size_t kHeaderBytes = 6 + kMaxBoardName + sizeof(std::int64_t);
// The largest number of ten digits. One more would give a name of eleven, which IsOwnName turns
// down, so the post would be kept but never found.
constexpr unsigned long long kLastNumber = 9'999'999'999ULL;

// The replay has no size of its own and runs to the end of the file, so it must come last. With a
// board name of 5 bytes the length starts at byte 11 and the replay at byte 19. The name's size
// goes into a single byte; Add checks it beforehand.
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
    if (bytes.size() < 6 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || bytes[4] != kVersion) return false;
    // Through unsigned char, so that a byte of 128 or more counts as too large a size and not as a
    // negative one.
    const auto boardSize = static_cast<unsigned char>(bytes[5]);
    if (boardSize > kMaxBoardName || bytes.size() < 6 + boardSize + sizeof post.length) return false;
    post.board = bytes.substr(6, boardSize);
    std::memcpy(&post.length, bytes.data() + 6 + boardSize, sizeof post.length);
    post.replay = bytes.substr(6 + boardSize + sizeof post.length);
    return true;
}

// Exactly ten digits and the extension: "1.post" and "0000000001.post.damaged" both fail. The size
// is checked first, which keeps the range of digits inside the name.
bool IsOwnName(const std::string& name) {
    const std::size_t extension = std::char_traits<char>::length(kExtension);
    if (name.size() != ScoreOutbox::kNameDigits + extension || !name.ends_with(kExtension)) return false;
    return std::all_of(name.begin(), name.begin() + ScoreOutbox::kNameDigits,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The zeros in front make the order of names the order of numbers, which the sort in Files relies
// on: without them "10.post" would come before "9.post". The min keeps the subtraction from
// wrapping around for a number of more than ten digits.
std::string Name(unsigned long long number) {
    std::string name = std::to_string(number);
    name.insert(0, ScoreOutbox::kNameDigits - std::min(ScoreOutbox::kNameDigits, name.size()), '0');
    return name + kExtension;
}

// Only for names that passed IsOwnName, since stoull throws when there are no digits to read.
unsigned long long Number(const std::filesystem::path& file) { return std::stoull(file.stem().string()); }

}  // namespace

ScoreOutbox::ScoreOutbox(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::vector<std::string> failures;
    for (const auto& removed : engine::AtomicFile::RemoveStaleTemporaries(directory_, failures))
        engine::Log::Info("[OnlineScores] removed " + removed.string() + ", left over from a post that was never kept");
    for (const std::string& failure : failures) engine::Log::Warning("[OnlineScores] " + failure);
}

// A null `problems` returns before the name is marked, so Count, which passes none, does not use
// up the one report that Add or Oldest would give.
void ScoreOutbox::ReportOnce(const std::string& name, std::string problem, std::vector<std::string>* problems) const {
    if (!problems) return;
    std::lock_guard lock(reportedMutex_);
    if (reported_.insert(name).second) problems->push_back(std::move(problem));
}

std::vector<std::filesystem::path> ScoreOutbox::Files(std::vector<std::string>* problems) const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code a directory that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (IsOwnName(name))
            files.push_back(entry.path());
        else if (entry.path().extension() == kExtension)
            ReportOnce(name, "the outbox holds " + entry.path().string() + ", which is not one of its posts; leaving it alone",
                       problems);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t ScoreOutbox::Count() const { return Files(nullptr).size(); }

// Walks from the oldest, so each number is vacated before a later post needs it: 3, 7 and
// 9999999999 become 1, 2 and 3. When a rename fails the posts already moved keep their new, lower
// numbers, and the order still holds.
std::string ScoreOutbox::Renumber(std::vector<std::filesystem::path>& files) {
    // The k-th oldest post's number is at least k, so no rename lands on a waiting post.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path target = directory_ / Name(i + 1);
        if (target == files[i]) continue;
        std::error_code error;
        std::filesystem::rename(files[i], target, error);
        if (error) return "cannot renumber the waiting post " + files[i].string() + ": " + error.message();
        files[i] = target;
    }
    return {};
}

std::string ScoreOutbox::Add(const std::string& board, std::int64_t length, const std::string& replay,
                             std::string& file) {
    if (board.size() > kMaxBoardName) return "the board's name is too long";
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) return "cannot make the outbox " + directory_.string() + ": " + error.message();
    // Taken before the files are listed, so that choosing the next number and writing under it are
    // one step to other processes that take this lock.
    const engine::DirectoryLock lock(directory_.parent_path(), engine::PreferenceStore::kLockWait);
    if (!lock.Held())
        return "cannot keep the post in " + directory_.string() + ": " +
               (lock.Error() == EWOULDBLOCK ? std::string("another process holds the data directory's lock")
                                            : std::generic_category().message(lock.Error()));
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files = Files(&problems);
    for (const std::string& problem : problems) engine::Log::Warning("[OnlineScores] " + problem);
    if (!files.empty() && Number(files.back()) >= kLastNumber) {
        if (std::string failure = Renumber(files); !failure.empty()) return failure;
    }
    // One past the highest waiting number, not the count plus one: with 3 and 7 waiting the new
    // post is 8. An empty outbox starts again at 1.
    file = Name(files.empty() ? 1 : Number(files.back()) + 1);
    std::string failure;
    if (engine::AtomicFile::Write(directory_ / file, Encode(board, length, replay), failure)) return {};
    return "cannot keep the post in " + directory_.string() + ": " + failure;
}

std::optional<ScoreOutbox::Post> ScoreOutbox::Oldest(std::vector<std::string>& problems) {
    for (const std::filesystem::path& file : Files(&problems)) {
        std::string bytes, failure;
        const auto read = engine::AtomicFile::Read(file, bytes, failure, kHeaderBytes + ReplayCodec::kMaxBytes);
        // The file went away after it was listed, which is no problem to report.
        if (read == engine::AtomicFile::ReadStatus::Missing) continue;
        if (read == engine::AtomicFile::ReadStatus::Failed) {
            ReportOnce(file.filename().string(),
                       "cannot read the waiting post " + file.string() + ": " + failure + "; leaving it alone", &problems);
            continue;
        }
        Post post;
        if (!Decode(bytes, post)) {
            std::filesystem::path aside = file.string() + ".damaged";
            std::error_code error;
            // symlink_status looks at the link itself, so even a link that leads nowhere counts as
            // taken. A plain rename could replace what an earlier damaged post left under that
            // name, so SetAside chooses the place instead.
            if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
                std::string asideFailure;
                if (auto numbered = engine::AtomicFile::SetAside(file, asideFailure)) aside = *numbered;
            } else {
                std::filesystem::rename(file, aside, error);
            }
            problems.push_back("the waiting post " + file.string() + " is damaged; moved it aside to " + aside.string() +
                               " and went on with the next");
            continue;
        }
        post.file = file.filename().string();
        return post;
    }
    return std::nullopt;
}

// A post that is already gone is no error.
void ScoreOutbox::Remove(const Post& post) {
    std::error_code error;
    std::filesystem::remove(directory_ / post.file, error);
}
