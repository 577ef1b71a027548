/*
 * Counts vibration requests and forwards each to the installed device, if there is one.
 */
#include "services/Vibration.h"

namespace {
Vibration::Device& InstalledDevice() {
    static Vibration::Device device;
    return device;
}
int g_requests = 0;
}  // namespace

void Vibration::Vibrate(int milliseconds) {
    // Counted before the device is tested, so requests show up without any device.
    ++g_requests;
    if (InstalledDevice()) InstalledDevice()(milliseconds);
}

void Vibration::SetDevice(Device device) { InstalledDevice() = std::move(device); }

int Vibration::RequestCount() { return g_requests; }

void Vibration::ResetCount() { g_requests = 0; }
