#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A mail for the desktop's mail composer.
struct MailDraft {
    std::string to;
    std::string subject;
    std::string body;
    // A file to attach; empty for none.
    std::filesystem::path attachment;
};

// The desktop around the game: its mail composer, its default applications
// and the player's folders. Every call returns at once; what it starts runs
// outside the game.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Called when a picture is saved for the player: the player's pictures
    // folder; empty when there is none.
    virtual std::filesystem::path PicturesDirectory() = 0;
    // Called to mail a picture: opens the mail composer with the draft filled
    // in; false (with the reason logged) when no composer could be started.
    virtual bool ComposeMail(const MailDraft& draft) = 0;
    // Called to show a file: opens it in the desktop's application for its
    // kind; false (logged) when nothing could.
    virtual bool OpenFile(const std::filesystem::path& file) = 0;
    // Called before a link of an application's own scheme ("market") is
    // opened: whether an application takes such links.
    virtual bool HandlesScheme(std::string_view scheme) = 0;
};

}  // namespace engine
