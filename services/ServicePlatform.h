#pragma once
#include <filesystem>
#include <functional>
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

    // Shows the player a message on the screen: a title, the message and a
    // line in small print.
    using Notice = std::function<void(const std::string& title, const std::string& message,
                                      const std::string& smallPrint)>;

    // Installs the parts; the notice is dropped until set again.
    static void Install(const Parts& parts);
    static void Uninstall() { Install({}); }
    // Called once the game's screen exists, to tell the player what the
    // desktop could not do.
    static void SetNotice(Notice notice);

    static engine::Window* Window();
    static engine::DesktopShell* Shell();
    static engine::Renderer* Renderer();
    static const std::filesystem::path& DataDirectory();

    // Opens a web, mail or file link through the window and keeps it as the
    // last link the game asked for (also when nothing could open it). When
    // the window could not open it, the notice tells the player so, with the
    // address to use by hand.
    static bool OpenUrl(std::string_view url);
    // The last link asked for; empty when none.
    static const std::string& LastUrl();
    static int UrlsOpened();
};
