/*
 * Connects the game to whichever advertising service is installed, and does nothing when there is
 * none.
 */
#include "services/AdsManager.h"

void AdsManager::OnFirstFrame() {
    AdvertisingService* service = AdvertisingService::Installed();
    if (!service) return;
    // Listening comes first, so callbacks raised during Initialize are not missed.
    service->AddListener(this);
    registeredWith_ = service;
    service->Initialize(gameId, testMode);
}

void AdsManager::OnDestroyed() {
    // The remembered pointer is compared before it is used: a service replaced since then may
    // already be destroyed.
    if (registeredWith_ && registeredWith_ == AdvertisingService::Installed()) registeredWith_->RemoveListener(this);
    registeredWith_ = nullptr;
    Singleton<AdsManager>::OnDestroyed();
}

void AdsManager::ShowInterstitialAd() {
    AdvertisingService* service = AdvertisingService::Installed();
    if (service && service->IsReady()) service->Show();
}

void AdsManager::OnAdsReady(const std::string&) {}
void AdsManager::OnAdsDidError(const std::string&) {}
void AdsManager::OnAdsDidStart(const std::string&) {}
void AdsManager::OnAdsDidFinish(const std::string&, ShowResult) {}
