/*
 * Opens libarchive at run time and fills a table of function pointers from it by name. An object
 * is handed out only when every lookup succeeded, so its users need not test the pointers for
 * null. The library is closed together with the object, so it must outlive every use of the
 * functions taken from it.
 */
#include "batch/ArchiveLibrary.h"

#include <dlfcn.h>

#include <cstddef>

namespace pyx {

namespace {

// A name's index picks the slot of ArchiveFunctions::formats that it fills, so both must keep the
// same order. A misspelt name is noticed only when the library is opened.
constexpr std::array<const char*, 7> kFormatNames{
    "archive_read_support_format_zip", "archive_read_support_format_7zip",
    "archive_read_support_format_rar", "archive_read_support_format_rar5",
    "archive_read_support_format_lha", "archive_read_support_format_cab",
    "archive_read_support_format_tar",
};

constexpr std::array<const char*, 7> kFilterNames{
    "archive_read_support_filter_gzip",     "archive_read_support_filter_bzip2",
    "archive_read_support_filter_xz",       "archive_read_support_filter_lzma",
    "archive_read_support_filter_lzip",     "archive_read_support_filter_zstd",
    "archive_read_support_filter_compress",
};

// The loops in open() index names and slots with one counter; a size changed on one side alone
// would leave slots null or run past an array's end.
static_assert(kFormatNames.size() == std::tuple_size_v<decltype(ArchiveFunctions::formats)>);
static_assert(kFilterNames.size() == std::tuple_size_v<decltype(ArchiveFunctions::filters)>);

// The function of that name, or null with `missing` naming the first one
// that the library lacks.
template <typename Function>
void resolve(void* handle, const char* name, Function& function, std::string& missing) {
  // dlsym gives every symbol as an object pointer; POSIX makes the cast to
  // a function pointer good.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && missing.empty()) missing = name;
}

}  // namespace

// unique_ptr calls this for a non-null handle only, so a failed dlopen never reaches dlclose.
void ArchiveLibrary::Close::operator()(void* handle) const { dlclose(handle); }

std::unique_ptr<const ArchiveLibrary> ArchiveLibrary::open(std::string& error) {
  return open(PYX_LIBARCHIVE_FILE, error);
}

std::unique_ptr<const ArchiveLibrary> ArchiveLibrary::open(const std::string& fileName,
                                                           std::string& error) {
  // A bare file name, searched for as the loader searches for a linked
  // library.
  auto library = std::make_unique<ArchiveLibrary>();
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the library's symbols from resolving references in libraries loaded later.
  library->handle_.reset(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library->handle_) {
    // dlerror may return null, and a later dl call may overwrite its text, so it is copied into
    // the string at once.
    const char* reason = dlerror();
    error = reason != nullptr ? reason : fileName + ": cannot be opened";
    return nullptr;
  }
  void* handle = library->handle_.get();
  ArchiveFunctions& f = library->functions_;
  std::string missing;
  resolve(handle, "archive_read_new", f.readNew, missing);
  resolve(handle, "archive_read_free", f.readFree, missing);
  resolve(handle, "archive_read_set_seek_callback", f.readSetSeekCallback, missing);
  resolve(handle, "archive_read_open2", f.readOpen2, missing);
  resolve(handle, "archive_read_next_header", f.readNextHeader, missing);
  resolve(handle, "archive_read_data", f.readData, missing);
  resolve(handle, "archive_errno", f.errorNumber, missing);
  resolve(handle, "archive_error_string", f.errorString, missing);
  resolve(handle, "archive_set_error", f.setError, missing);
  resolve(handle, "archive_filter_count", f.filterCount, missing);
  resolve(handle, "archive_filter_bytes", f.filterBytes, missing);
  resolve(handle, "archive_entry_filetype", f.entryFiletype, missing);
  resolve(handle, "archive_entry_hardlink", f.entryHardlink, missing);
  resolve(handle, "archive_entry_pathname", f.entryPathname, missing);
  for (std::size_t i = 0; i < kFormatNames.size(); ++i) {
    resolve(handle, kFormatNames[i], f.formats[i], missing);
  }
  for (std::size_t i = 0; i < kFilterNames.size(); ++i) {
    resolve(handle, kFilterNames[i], f.filters[i], missing);
  }
  if (!missing.empty()) {
    error = fileName + ": has no " + missing;
    // Leaving here destroys the half-filled object and so closes the library again.
    return nullptr;
  }
  return library;
}

}  // namespace pyx
