#include "core/cache_result.h"

#include <atomic>

#include "core/http_server.h"
#include "core/wrappers.h"
#include "lib/digest.h"
#include "lib/error.h"

namespace kelto::core {
namespace {
std::atomic<ReplyStore*> g_store{nullptr};

bool WantsMsgpack(const Request& req) {
  return req.Header("Content-Type") == "application/msgpack";
}

// The bytes for RawResult to answer: a short body as a copy; for a long one nothing, while the
// reply sends the shared body itself.
std::string Send(Response& res, SharedBody body) {
  if (body->size() < kShareBodyFrom) return *body;
  SendShared(res, std::move(body));
  return std::string();
}

// The stored reply of the request, with its content type set; fills `key` when a store is
// installed.
std::optional<std::string> Lookup(ReplyStore* store, Request& req, Response& res,
                                  std::string* key) {
  if (!store) return std::nullopt;
  *key = Key(req);
  std::optional<std::string> hit;
  if (auto* sharing = dynamic_cast<SharingReplyStore*>(store)) {
    if (SharedBody body = sharing->Share(*key)) hit = Send(res, std::move(body));
  } else {
    hit = store->Get(*key);
  }
  // The key holds the content type, so the stored bytes are in the form asked for.
  if (hit) res.set_header("Content-Type", WantsMsgpack(req) ? kMsgpackType : kJsonType);
  return hit;
}

// Hands the fresh reply to the store, if any, and answers it.
std::string Answer(ReplyStore* store, const std::string& key, std::string bytes,
                   std::chrono::seconds ttl, Response& res) {
  if (!store) return bytes;
  auto* sharing = dynamic_cast<SharingReplyStore*>(store);
  if (!sharing) {
    store->SetTimeout(key, bytes, ttl);
    return bytes;
  }
  auto body = std::make_shared<const std::string>(std::move(bytes));
  sharing->Keep(key, body, ttl);
  return Send(res, std::move(body));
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
    // An error envelope is a reply like any other and is kept as long.
    return Answer(store, key, Marshal(req, res, value, rpc), ttl, res);
  };
}

BytesHandler CacheText(TextHandler handler, std::chrono::seconds ttl) {
  return [handler = std::move(handler), ttl](Request& req, Response& res) -> std::string {
    ReplyStore* store = g_store.load();
    std::string key;
    if (auto hit = Lookup(store, req, res, &key)) return std::move(*hit);
    return Answer(store, key, MarshalText(req, res, handler), ttl, res);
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
    return Answer(store, key, std::move(bytes), ttl, res);
  };
}

}  // namespace kelto::core
