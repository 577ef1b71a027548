/*
 * Holds the process's one advertising service in a function-local static.
 */
#include "services/AdvertisingService.h"

namespace {
std::shared_ptr<AdvertisingService>& InstalledService() {
    static std::shared_ptr<AdvertisingService> service;
    return service;
}
}  // namespace

// Drops the previous service's reference, so raw pointers from Installed() must not be kept
// without checking.
void AdvertisingService::Install(std::shared_ptr<AdvertisingService> service) { InstalledService() = std::move(service); }

AdvertisingService* AdvertisingService::Installed() { return InstalledService().get(); }
