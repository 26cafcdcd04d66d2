#include "core/cache_result.h"

#include <atomic>

#include "core/wrappers.h"
#include "lib/digest.h"
#include "lib/error.h"

namespace kelto::core {
namespace {
std::atomic<ReplyStore*> g_store{nullptr};
}  // namespace

void SetReplyStore(ReplyStore* store) { g_store.store(store); }

std::string Key(const Request& req) {
  std::string content_type = req.Header("Content-Type") == "application/msgpack" ? "m" : "j";
  return SHA1(req.Uri() + req.body() + '\0' + content_type);
}

BytesHandler CacheResult(ValueHandler handler, std::chrono::seconds ttl, bool rpc) {
  ValueHandler inner = rpc ? Rpc(std::move(handler)) : std::move(handler);
  return [inner = std::move(inner), ttl, rpc](Request& req, Response& res) -> std::string {
    ReplyStore* store = g_store.load();
    std::string key;
    if (store) {
      key = Key(req);
      if (auto hit = store->Get(key)) {
        // The key holds the content type, so the stored bytes are in the form asked for.
        bool msgpack = req.Header("Content-Type") == "application/msgpack";
        res.set_header("Content-Type", msgpack ? kMsgpackType : kJsonType);
        return *hit;
      }
    }
    Json value = inner(req);  // a bare handler's failure propagates and is not stored
    std::string bytes = Marshal(req, res, value, rpc);
    bool is_error_envelope = rpc && value.contains("error");
    if (store && !is_error_envelope) store->SetTimeout(key, bytes, ttl);
    return bytes;
  };
}

}  // namespace kelto::core
