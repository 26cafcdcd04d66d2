#include "core/cache_result.h"

#include <atomic>

#include "core/wrappers.h"
#include "lib/digest.h"
#include "lib/error.h"

namespace kelto::core {
namespace {
std::atomic<ReplyStore*> g_store{nullptr};

bool WantsMsgpack(const Request& req) {
  return req.Header("Content-Type") == "application/msgpack";
}

// The stored reply of the request, with its content type set; fills `key` when a store is
// installed.
std::optional<std::string> Lookup(ReplyStore* store, Request& req, Response& res,
                                  std::string* key) {
  if (!store) return std::nullopt;
  *key = Key(req);
  std::optional<std::string> hit = store->Get(*key);
  // The key holds the content type, so the stored bytes are in the form asked for.
  if (hit) res.set_header("Content-Type", WantsMsgpack(req) ? kMsgpackType : kJsonType);
  return hit;
}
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
    if (auto hit = Lookup(store, req, res, &key)) return std::move(*hit);
    Json value = inner(req);  // a bare handler's failure propagates and is not stored
    std::string bytes = Marshal(req, res, value, rpc);
    // An error envelope is a reply like any other and is kept as long.
    if (store) store->SetTimeout(key, bytes, ttl);
    return bytes;
  };
}

BytesHandler CacheText(TextHandler handler, std::chrono::seconds ttl) {
  return [handler = std::move(handler), ttl](Request& req, Response& res) -> std::string {
    ReplyStore* store = g_store.load();
    std::string key;
    if (auto hit = Lookup(store, req, res, &key)) return *hit;
    std::string bytes = MarshalText(req, res, handler);
    if (store) store->SetTimeout(key, bytes, ttl);
    return bytes;
  };
}

BytesHandler CacheEncoded(EncodingHandler handler, std::chrono::seconds ttl) {
  return [handler = std::move(handler), ttl](Request& req, Response& res) -> std::string {
    ReplyStore* store = g_store.load();
    std::string key;
    if (auto hit = Lookup(store, req, res, &key)) return std::move(*hit);
    const bool msgpack = WantsMsgpack(req);
    std::string bytes = handler(req, msgpack);
    res.set_header("Content-Type", msgpack ? kMsgpackType : kJsonType);
    if (store) store->SetTimeout(key, bytes, ttl);
    return bytes;
  };
}

}  // namespace kelto::core
