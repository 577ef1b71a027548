/*
 * Answers mail and file requests according to two switches: a request is recorded and succeeds
 * while its switch is on, and is logged, left unrecorded and refused while it is off.
 */
#include "platform/headless/RecordingDesktopShell.h"

#include "engine/base/Log.h"

bool RecordingDesktopShell::ComposeMail(const engine::MailDraft& draft) {
    if (!composer_) {
        engine::Log::Info("Not composing a mail: this desktop has no mail composer");
        return false;
    }
    mails_.push_back(draft);
    return true;
}

bool RecordingDesktopShell::OpenFile(const std::filesystem::path& file) {
    if (!opener_) {
        engine::Log::Info("Not opening " + file.string() + ": this desktop has no application for it");
        return false;
    }
    openedFiles_.push_back(file);
    return true;
}
