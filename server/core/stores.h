#pragma once

#include "kv/storage.h"
#include "kv/ttl_cache.h"

namespace kelto::core {

// The process-wide stores opened by start-up and kept until the process ends. Each is null
// when the configuration lacks its folder (a route that needs it then fails its request).
// The stores guard themselves; the pointers are set before serving begins.
kv::Storage* AppStorage();
kv::TtlCache* ResponseCache();

// Opens "~1" in `temp_path` with a periodic sweep of expired entries (and, in a release build,
// hands it to CacheResult behind an in-memory front, FrontedReplyStore). Throws kelto::Error when the store cannot be opened.
void OpenResponseCache(const std::string& temp_path, bool release);
// Opens the settings box "~2" in `files_path`. Throws kelto::Error on failure.
void OpenAppStorage(const std::string& files_path);

// The box key of the data server's address, read at start-up.
inline constexpr const char* kServerUrlKey = "ServerUrl";
// Writes value under key in box (Put's errors). A written "ServerUrl" is also the data server's
// address from now on: synchronisation reads it for every request (SetDataServerUrl).
void PutBoxValue(kv::Storage& box, const std::string& key, const std::string& value);

}  // namespace kelto::core
