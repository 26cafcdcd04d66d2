#pragma once

#include <string>

namespace kelto::db {

// The folder of every draw database and document cache. It names the system temporary folder
// until start-up sets it to "<path.files>/db". Safe from any thread; start-up writes it once
// before any database opens.
std::string DBPath();
void SetDBPath(const std::string& path);

}  // namespace kelto::db
