#pragma once
#include "engine/platform/DesktopShell.h"

// What a page can do for the game outside it: mail goes to a mailto: link
// (the browser's mail handler; a picture cannot be attached, so the text
// alone goes), a file opens in a new tab of the browser, and there is no
// pictures folder (a picture is opened to be saved from the browser) and
// no application for a "market" link.
class WebShell final : public engine::DesktopShell {
public:
    std::filesystem::path PicturesDirectory() override { return {}; }
    bool ComposeMail(const engine::MailDraft& draft) override;
    bool OpenFile(const std::filesystem::path& file) override;
    bool HandlesScheme(std::string_view) override { return false; }
};
