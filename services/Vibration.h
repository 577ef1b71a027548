#pragma once
#include <functional>

// Asks the device to vibrate. The platform installs what actually shakes (a
// game controller's rumble on the desktop); with nothing installed a request
// does nothing. Requests are counted so tools and tests can see them.
class Vibration {
public:
    using Device = std::function<void(int milliseconds)>;

    static void Vibrate(int milliseconds);
    static void SetDevice(Device device);
    static int RequestCount();
    static void ResetCount();
};
