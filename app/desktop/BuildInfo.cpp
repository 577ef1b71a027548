/*
 * Assembles the version text from macros fixed when the program is compiled, so the compiler and
 * the libpng, nlohmann-json and GLM versions are those of the build. The SDL part is compiled in
 * just when ZORBLY_HAS_SDL is defined.
 */
#include "app/desktop/BuildInfo.h"

#include <glm/detail/setup.hpp>
#include <nlohmann/json.hpp>
#include <png.h>

#ifdef ZORBLY_HAS_SDL
#include "platform/sdl/SdlVersions.h"
#endif

namespace {

// Clang defines __GNUC__ as well, so it has to be tested first or it would be reported as GCC.
std::string Compiler() {
#if defined(__clang__)
    return "Clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "an unknown compiler";
#endif
}

}  // namespace

std::string BuildInfo::VersionText() {
    std::string text = "zorbly " ZORBLY_VERSION "\n";
    // The language year is cut out of __cplusplus: 202002 / 100 is 2020, and 2020 % 100 gives 20,
    // shown as C++20.
    text += "Built with " + Compiler() + ", C++" + std::to_string(__cplusplus / 100 % 100) + ", " +
            ZORBLY_BUILD_TYPE + " build\n";
    text += "Libraries: ";
#ifdef ZORBLY_HAS_SDL
    text += SdlVersions::Describe() + ", ";
#else
    text += "no window support (headless only), ";
#endif
    text += "libpng " PNG_LIBPNG_VER_STRING ", nlohmann-json " + std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
            std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." + std::to_string(NLOHMANN_JSON_VERSION_PATCH) +
            ", GLM " + std::to_string(GLM_VERSION_MAJOR) + "." + std::to_string(GLM_VERSION_MINOR) + "." +
            std::to_string(GLM_VERSION_PATCH) + "\n";
    return text;
}
