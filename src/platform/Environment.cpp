/*
 * Reads process variables and layers a lookup over a map of defaults, so that callers ask one
 * function whichever layer answers.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <utility>

namespace pyx {

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

EnvironmentLookup withDefaults(EnvironmentLookup environment,
                               std::map<std::string, std::string> defaults) {
  // The lambda owns both layers, so it stays usable after this call returns.
  return [environment = std::move(environment),
          defaults = std::move(defaults)](const std::string& name) -> std::optional<std::string> {
    // A variable set to "" counts as unset here and falls through to the defaults.
    if (auto value = environment(name); value && !value->empty()) return value;
    if (const auto line = defaults.find(name); line != defaults.end()) return line->second;
    return std::nullopt;
  };
}

}  // namespace pyx
