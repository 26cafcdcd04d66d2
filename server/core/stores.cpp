/*
 * Owns the key-value storage and the reply cache for the life of the process and hands them out as
 * raw pointers, which are null until the matching open function has run. Opening the cache also
 * starts its sweeper thread.
 */
#include "core/stores.h"

#include <filesystem>
#include <memory>
#include <thread>

#include "core/cache_result.h"
#include "core/reply_front.h"
#include "core/settings.h"
#include "lib/stdlog.h"

namespace kelto::core {
namespace {

std::unique_ptr<kv::Storage> g_storage;
std::unique_ptr<kv::TtlCache> g_cache;

void SweepForever(kv::TtlCache* cache) {
  while (true) {
    try {
      // An exception leaving a thread function would end the process, so a failed sweep is logged
      // and tried again ten minutes later.
      cache->Sweep();
    } catch (const std::exception& e) {
      StdLog().warn("reply cache sweep: {}", e.what());
    }
    std::this_thread::sleep_for(std::chrono::minutes(10));
  }
}

}  // namespace

kv::Storage* AppStorage() { return g_storage.get(); }
kv::TtlCache* ResponseCache() { return g_cache.get(); }

void OpenResponseCache(const std::string& temp_path, bool release) {
  // Call this once: replacing the cache would free the one that the detached sweeper still uses.
  g_cache = kv::TtlCache::NewFromPath((std::filesystem::path(temp_path) / "~1").string());
  static std::unique_ptr<FrontedReplyStore> reply_store;
  if (release) {
    reply_store = std::make_unique<FrontedReplyStore>(*g_cache);
    SetReplyStore(reply_store.get());
  }
  // The first sweep runs at once, so a file left by earlier runs sheds its expired entries.
  std::thread(SweepForever, g_cache.get()).detach();
}

void OpenAppStorage(const std::string& files_path) {
  g_storage = kv::Storage::New((std::filesystem::path(files_path) / "~2").string());
}

void PutBoxValue(kv::Storage& box, const std::string& key, const std::string& value) {
  box.Put(key, value);
  // Runs after the write, so a Put that throws leaves the address in use unchanged.
  if (key == kServerUrlKey) SetDataServerUrl(value);
}

}  // namespace kelto::core
