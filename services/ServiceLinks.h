#pragma once
#include <string>

// The game's links to the outside, built from the services configuration:
// the store page and the developer's web page.
class ServiceLinks {
public:
    // "https://<storeHost>/store/apps/details?id=<packageId>".
    static std::string StoreWebLink();
    // "market://details?id=<packageId>": the store application's own link.
    static std::string StoreAppLink();
    // Opens the store application's link, or the web page where no
    // application takes that kind of link (a desktop).
    static void OpenStore();
    // Opens the developer's web page.
    static void OpenDeveloperPage();
};
