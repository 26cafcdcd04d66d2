#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http.h"

namespace kelto::core {

// Where CacheResult keeps encoded replies: a store of bytes with a lifetime per entry.
class ReplyStore {
 public:
  virtual ~ReplyStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual void SetTimeout(const std::string& key, const std::string& value,
                          std::chrono::seconds ttl) = 0;
};

// An encoded reply that several requests read at once; never changed once made.
using SharedBody = std::shared_ptr<const std::string>;

// A store that keeps the bodies it is given and hands them out shared: CacheResult then sends
// a big reply from the kept body itself (a content provider of known length on the reply, so
// every copy of the reply shares it), not from a copy in the reply's body.
class SharingReplyStore : public ReplyStore {
 public:
  // The live body under key; null when absent.
  virtual SharedBody Share(const std::string& key) = 0;
  // SetTimeout of a shared body; may return before the value is written.
  virtual void Keep(const std::string& key, SharedBody value, std::chrono::seconds ttl) = 0;
};

// Bodies of SharingReplyStore at least this long are sent shared; shorter ones are copied.
inline constexpr size_t kShareBodyFrom = size_t{64} << 10;

// The store CacheResult uses; none until start-up installs one (development builds never do).
void SetReplyStore(ReplyStore* store);

// SHA-1 over the full request URI followed by the body, as 40 hex digits. The content type is
// part of the key here, so a MessagePack and a JSON reply of one request never share an entry.
std::string Key(const Request& req);

// Caches the encoded value for `ttl` when a reply store is installed. `rpc` wraps the value
// in the reply envelope first; an envelope is then cached like any value, but a failure of a
// bare handler is never stored.
BytesHandler CacheResult(ValueHandler handler, std::chrono::seconds ttl, bool rpc);

// CacheResult with `rpc` for a handler that appends its value's JSON text (MarshalText): the
// same bytes, without making the value.
BytesHandler CacheText(TextHandler handler, std::chrono::seconds ttl);

// A handler that encodes its own value: MessagePack when `msgpack`, JSON otherwise (for replies
// too large to pass through a JSON value).
using EncodingHandler = std::function<std::string(Request&, bool msgpack)>;
// CacheResult without envelope for such a handler; sets the reply's content type. A failure
// propagates and is not stored.
BytesHandler CacheEncoded(EncodingHandler handler, std::chrono::seconds ttl);

}  // namespace kelto::core
