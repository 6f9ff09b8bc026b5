#pragma once

#include <string>
#include <string_view>

namespace pyx::host {

// Joins a host directory and a name; an empty directory is the current one.
std::string joinHost(std::string_view directory, std::string_view name);

}  // namespace pyx::host
