/*
 * Keeps the installed parts, the notice and a record of the requested links in variables shared by
 * the whole process. A link request is recorded first and then goes to the window; when the window
 * cannot open it, the notice tells the player. Install clears the notice and the record, so
 * SetNotice has to come after it.
 */
#include "services/ServicePlatform.h"

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace {
ServicePlatform::Parts g_parts;
ServicePlatform::Notice g_notice;
std::string g_lastUrl;
int g_urlsOpened = 0;

// Tells the player that nothing here opens the link, and what to do instead.
void TellUnopened(const std::string& url) {
    constexpr std::string_view kMail = "mailto:";
    if (url.starts_with(kMail)) {
        // The recipient lies between the scheme and the '?': in "mailto:me?subject=Hi" the '?' is
        // at 9, and 9 - 7 leaves 2 characters. Without a '?', npos - 7 is still longer than the
        // link, so substr takes the rest.
        const std::string to = url.substr(kMail.size(), url.find('?') - kMail.size());
        g_notice("Cannot write the mail",
                 "Nothing on this computer opens mail links. Write to the address below, or install xdg-utils and "
                 "a mail program.",
                 to);
        return;
    }
    g_notice("Cannot open the link",
             "Nothing on this computer opens web links. Visit the address below in a browser, or install xdg-utils "
             "and a web browser.",
             url);
}
}  // namespace

void ServicePlatform::Install(const Parts& parts) {
    g_parts = parts;
    g_notice = nullptr;
    g_lastUrl.clear();
    g_urlsOpened = 0;
}

void ServicePlatform::SetNotice(Notice notice) { g_notice = std::move(notice); }

engine::Window* ServicePlatform::Window() { return g_parts.window; }
engine::DesktopShell* ServicePlatform::Shell() { return g_parts.shell; }
engine::Renderer* ServicePlatform::Renderer() { return g_parts.renderer; }
const std::filesystem::path& ServicePlatform::DataDirectory() { return g_parts.dataDirectory; }

bool ServicePlatform::OpenUrl(std::string_view url) {
    g_lastUrl = url;
    // Counts requests, including those that nothing opened.
    ++g_urlsOpened;
    if (!g_parts.window) {
        engine::Log::Warning("Cannot open '" + g_lastUrl + "': there is no window to open links from");
        return false;
    }
    if (g_parts.window->OpenUrl(url)) return true;
    if (g_notice) TellUnopened(g_lastUrl);
    return false;
}

const std::string& ServicePlatform::LastUrl() { return g_lastUrl; }

int ServicePlatform::UrlsOpened() { return g_urlsOpened; }
