#pragma once

// The layout mark of a folder: a file ".version" holding a decimal integer, by which a store
// folder records which migrations have run.

#include <cstdint>
#include <filesystem>

namespace kelto::workbench {

// The folder's mark: 0 when the file is missing. Throws kelto::Error when the file cannot be
// read or its text (blanks trimmed) is not a decimal integer.
int64_t GetVersion(const std::filesystem::path& folder);

// Creates the folder with its parents when missing and writes the mark (decimal, nothing
// else) to ".version", replacing the file through a temporary file and a rename, so a reader
// never sees a half-written mark. Throws kelto::Error.
void PutVersion(const std::filesystem::path& folder, int64_t version);

}  // namespace kelto::workbench
