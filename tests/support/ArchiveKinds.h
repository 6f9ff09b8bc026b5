#pragma once

#include <vector>

#include "fixture/ArchiveBuilder.h"

namespace pyx::testing {

// Every kind of archive the fixtures make, with a name for a test's trace.
struct ArchiveKindName {
  fixture::ArchiveKind kind;
  const char* name;
};

inline const std::vector<ArchiveKindName> kArchiveKinds{
    {fixture::ArchiveKind::Zip, "Zip"},       {fixture::ArchiveKind::SevenZip, "SevenZip"},
    {fixture::ArchiveKind::Tar, "Tar"},       {fixture::ArchiveKind::TarGz, "TarGz"},
    {fixture::ArchiveKind::TarBz2, "TarBz2"}, {fixture::ArchiveKind::TarXz, "TarXz"},
};

}  // namespace pyx::testing
