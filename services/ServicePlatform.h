#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class DesktopShell;
class Renderer;
class Window;
}  // namespace engine

// What the services reach outside the game through: the window (links,
// clipboard), the desktop (mail composer, files, the pictures folder), the
// renderer (the textures of the overlays' pictures) and the data directory.
// Installed by the app at start-up; every part may be missing (null or
// empty), and each service then says what it cannot do.
class ServicePlatform {
public:
    struct Parts {
        engine::Window* window = nullptr;
        engine::DesktopShell* shell = nullptr;
        engine::Renderer* renderer = nullptr;
        std::filesystem::path dataDirectory;
    };

    static void Install(const Parts& parts);
    static void Uninstall() { Install({}); }

    static engine::Window* Window();
    static engine::DesktopShell* Shell();
    static engine::Renderer* Renderer();
    static const std::filesystem::path& DataDirectory();

    // Opens a web, mail or file link through the window and keeps it as the
    // last link the game asked for (also when nothing could open it).
    static bool OpenUrl(std::string_view url);
    // The last link asked for; empty when none.
    static const std::string& LastUrl();
    static int UrlsOpened();
};
