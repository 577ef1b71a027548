#pragma once
#include <map>
#include <string>

#include "engine/platform/DesktopShell.h"

// The Linux desktop through the freedesktop.org tools (xdg-email, xdg-mime,
// xdg-user-dir) and SDL's open-URL, each started with an argument list.
// Where a tool is missing, the call says so and fails.
class XdgDesktopShell final : public engine::DesktopShell {
public:
    // The pictures folder xdg-user-dir names, else ~/Pictures.
    std::filesystem::path PicturesDirectory() override;
    // xdg-email with the subject, the body, the attachment and the recipient;
    // false without a default mail application.
    bool ComposeMail(const engine::MailDraft& draft) override;
    // The file's file:// link through SDL's open-URL.
    bool OpenFile(const std::filesystem::path& file) override;
    // Whether xdg-mime knows a default application for the scheme; asked
    // once per scheme and run, as asking takes a moment.
    bool HandlesScheme(std::string_view scheme) override;

private:
    std::map<std::string, bool, std::less<>> handled_;
};
