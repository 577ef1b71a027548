/*
 * Builds the store and developer links from the installed configuration at each call and passes
 * them to ServicePlatform::OpenUrl, which records them. Before a configuration is installed the
 * links still form, but with a blank host and package.
 */
#include "services/ServiceLinks.h"

#include "engine/base/Log.h"
#include "engine/platform/DesktopShell.h"
#include "services/ServiceConfig.h"
#include "services/ServicePlatform.h"

std::string ServiceLinks::StoreWebLink() {
    const ServiceConfig& config = ServiceConfig::Current();
    return "https://" + config.storeHost + "/store/apps/details?id=" + config.packageId;
}

std::string ServiceLinks::StoreAppLink() { return "market://details?id=" + ServiceConfig::Current().packageId; }

void ServiceLinks::OpenStore() {
    engine::DesktopShell* shell = ServicePlatform::Shell();
    // The shell may be null; that counts as having no store application and leads to the web page.
    if (shell && shell->HandlesScheme("market")) {
        ServicePlatform::OpenUrl(StoreAppLink());
        return;
    }
    engine::Log::Info("No application takes market links here; opening the store's web page instead");
    ServicePlatform::OpenUrl(StoreWebLink());
}

void ServiceLinks::OpenDeveloperPage() { ServicePlatform::OpenUrl(ServiceConfig::Current().developerPage); }
