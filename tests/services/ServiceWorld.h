#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingDesktopShell.h"
#include "services/ServiceConfig.h"
#include "services/ServicePlatform.h"

namespace services_test {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped services configuration.
inline ServiceConfig ShippedConfig() {
    std::string error;
    auto config = ServiceConfig::LoadFile(std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json", error);
    EXPECT_TRUE(config) << error;
    return config.value_or(ServiceConfig{});
}

// An engine with the services' platform installed: a recording window and
// desktop, a headless renderer, the shipped configuration and, when given, a
// data directory. Everything is uninstalled when it goes.
struct ServiceWorld {
    explicit ServiceWorld(const std::filesystem::path& dataDir = {}) : shell(dataDir.empty() ? dataDir : dataDir / "Pictures") {
        ServiceConfig::Install(ShippedConfig());
        ServicePlatform::Install({&window, &shell, &renderer, dataDir});
    }
    ~ServiceWorld() {
        ServicePlatform::Uninstall();
        ServiceConfig::Install(std::nullopt);
    }
    ServiceWorld(const ServiceWorld&) = delete;
    ServiceWorld& operator=(const ServiceWorld&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Advance(kFrame);
    }

    HeadlessWindow window;
    RecordingDesktopShell shell;
    HeadlessRenderer renderer;
    engine::Engine engine;
};

}  // namespace services_test
