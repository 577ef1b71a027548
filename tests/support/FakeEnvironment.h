/*
 * Serves environment lookups from a fixed map, so a test decides which variables exist without
 * changing the real process environment.
 */
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/storage/DataDirectory.h"

namespace test_support {

// An environment holding only the given variables.
inline engine::DataDirectory::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    // The closure owns the map, so the lookup outlives this call.
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace test_support
