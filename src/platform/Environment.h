#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pyx {

// Looks up an environment variable; nothing when it is unset. Passed in so that
// tests can name drives and devices without changing the test's own
// environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
std::optional<std::string> processEnvironment(const std::string& name);

// The environment with defaults beneath it: a variable that is set and not
// empty wins; any other name is looked up among the defaults. The drives file
// gives its lines this way, as the variables they stand for.
EnvironmentLookup withDefaults(EnvironmentLookup environment,
                               std::map<std::string, std::string> defaults);

}  // namespace pyx
