#pragma once
#include <functional>
#include <memory>
#include <string>

// How a share ended.
enum class ShareResult { Shared, NotShared, Unknown };

// "Shared", "NotShared", "Unknown".
std::string ToString(ShareResult result);

// What is handed to the share sheet.
struct ShareRequest {
    // The one attachment, a file path; its type is worked out from the file.
    std::string file;
    std::string subject;
    std::string text;
};

// The platform's share sheet: shows a request and lets the player pick where
// it goes. It takes the game's focus while it is open and gives it back when
// it closes. The result arrives on the main thread with the chosen target's
// identifier (empty when there is none).
class ShareSheet {
public:
    using ResultCallback = std::function<void(ShareResult result, const std::string& selectedApp)>;

    virtual ~ShareSheet() = default;
    virtual void Show(const ShareRequest& request, ResultCallback onResult) = 0;

    // The share sheet of this run; null uninstalls (requests are then logged
    // and dropped).
    static void Install(std::shared_ptr<ShareSheet> sheet);
    static ShareSheet* Installed();
};
