#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/AudioDevice.h"

namespace engine {

// A sound asset: a name and the file it comes from. The file is loaded
// through the installed audio device the first time the clip is played, and
// again after another device has been installed. A file the device cannot
// load is reported by the device once per installation; the clip then plays
// as silence.
class AudioClip {
public:
    AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // The clip's id on the installed device, loading it if need be.
    AudioClipId Id() const;

private:
    std::string name_;
    std::string path_;
    // The id is a cache of a load on the device of one installation.
    mutable AudioClipId id_;
    mutable std::uint64_t loadedFor_ = 0;
    mutable bool loaded_ = false;
};

// Clips are shared by the sources and managers that name them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
