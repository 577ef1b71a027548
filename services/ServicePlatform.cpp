/*
 * Holds the one process-wide set of parts that the services work through, together with a record
 * of the links asked for. The pointers are borrowed: nothing here deletes them, so their owner
 * must uninstall them before they go.
 */
#include "services/ServicePlatform.h"

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace {
ServicePlatform::Parts g_parts;
std::string g_lastUrl;
int g_urlsOpened = 0;
}  // namespace

void ServicePlatform::Install(const Parts& parts) {
    g_parts = parts;
    // A new installation starts a new record, so Uninstall clears it too.
    g_lastUrl.clear();
    g_urlsOpened = 0;
}

engine::Window* ServicePlatform::Window() { return g_parts.window; }
engine::DesktopShell* ServicePlatform::Shell() { return g_parts.shell; }
engine::Renderer* ServicePlatform::Renderer() { return g_parts.renderer; }
const std::filesystem::path& ServicePlatform::DataDirectory() { return g_parts.dataDirectory; }

bool ServicePlatform::OpenUrl(std::string_view url) {
    // Recorded before the window is tested, so a refused request still counts.
    g_lastUrl = url;
    ++g_urlsOpened;
    if (!g_parts.window) {
        engine::Log::Warning("Cannot open '" + g_lastUrl + "': there is no window to open links from");
        return false;
    }
    return g_parts.window->OpenUrl(url);
}

const std::string& ServicePlatform::LastUrl() { return g_lastUrl; }

int ServicePlatform::UrlsOpened() { return g_urlsOpened; }
