#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/DesktopShell.h"

// A desktop that starts nothing: it keeps every mail and file the game
// asked it to open, for tests and headless runs. Its pictures folder is the
// one it was given (none by default), and it takes the schemes it was told.
class RecordingDesktopShell final : public engine::DesktopShell {
public:
    explicit RecordingDesktopShell(std::filesystem::path pictures = {}) : pictures_(std::move(pictures)) {}

    std::filesystem::path PicturesDirectory() override { return pictures_; }
    // Records the draft; fails when told to (SetComposerAvailable(false)).
    bool ComposeMail(const engine::MailDraft& draft) override;
    // Records the file; fails when told to (SetOpenerAvailable(false)).
    bool OpenFile(const std::filesystem::path& file) override;
    bool HandlesScheme(std::string_view scheme) override { return schemes_.contains(std::string(scheme)); }

    void SetComposerAvailable(bool available) { composer_ = available; }
    void SetOpenerAvailable(bool available) { opener_ = available; }
    void AddScheme(std::string scheme) { schemes_.insert(std::move(scheme)); }

    const std::vector<engine::MailDraft>& Mails() const { return mails_; }
    const std::vector<std::filesystem::path>& OpenedFiles() const { return openedFiles_; }

private:
    std::filesystem::path pictures_;
    bool composer_ = true;
    bool opener_ = true;
    std::set<std::string> schemes_;
    std::vector<engine::MailDraft> mails_;
    std::vector<std::filesystem::path> openedFiles_;
};
