#pragma once

// The one outbound HTTP client of the server, on libcurl. Every request carries the fixed user
// agent, writes its full URL as one line to the standard log, sends and stores cookies through
// one in-memory jar shared by the whole process, and is bounded by a connect and a total
// time-out (over all hops) and a body size limit. Only http and https URLs are fetched; redirects
// are followed (up to 10, http and https only), each hop logged. Failures throw kelto::Error;
// nothing is retried. A URL without an http or https scheme (a relative one included) is refused
// before anything is sent or resolved.
//
// Thread-safety: every function may be called from any thread at once; the cookie jar, the
// DNS cache and the connection pool are shared under their own locks.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/cache.h"
#include "lot/id.h"
#include "lot/item.h"

namespace kelto::sync {

inline constexpr char kUserAgent[] =
    "Mozilla/5.0 (X11; Linux x86_64; rv:101.0) Gecko/20100101 Firefox/101.0";
inline constexpr char kAcceptEncoding[] = "gzip, deflate, br";

inline constexpr std::chrono::seconds kConnectTimeout{10};
inline constexpr std::chrono::seconds kTotalTimeout{120};
// Largest body accepted, before and after decoding.
inline constexpr std::size_t kMaxBody = std::size_t{64} << 20;
// Most values a MessagePack reply may hold in all (lot::CheckElementCount): the decoded tree
// then takes at most 64 MiB beside the body, whatever few bytes each value takes on the wire.
inline constexpr std::size_t kMaxReplyElements = std::size_t{4} << 20;

// One answer. Plain value.
struct HttpReply {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
  std::string body;                                          // as received, not decoded

  // The first header of that name, in any letter case.
  std::optional<std::string> Header(std::string_view name) const;
};

struct RequestOptions {
  bool compressed = false;  // send "Accept-Encoding: gzip, deflate, br"
  std::size_t max_body = kMaxBody;
  // A fetch made for a web page's request: every hop's host is checked and pinned by
  // PinPublicHost (guard.h) and every connection's address by MayConnect; no proxy, and none of
  // the shared cookies, DNS cache or connections. A refusal throws "拒绝内网地址 <host>".
  bool public_only = false;
  std::chrono::milliseconds connect_timeout = kConnectTimeout;  // per connection
  std::chrono::milliseconds total_timeout = kTotalTimeout;      // for all hops together
};

// A GET of the URL. The status code is not examined: any complete answer is returned.
HttpReply Get(const std::string& url, const RequestOptions& options = {});
// Get, then the body as text.
std::string GetString(const std::string& url);
// Get asking for a compressed body.
HttpReply GetBrRequest(const std::string& url);
// The body decoded by its Content-Encoding (DecodeBody).
std::string GetBrBody(const HttpReply& reply);

// A version mark from an "Etag" value: a signed 64-bit integer whose base follows its prefix
// ("0x" hexadecimal, "0o" or a leading "0" octal, "0b" binary, else decimal), with an optional
// sign. Empty for anything else, quoted values included.
std::optional<std::int64_t> ParseEtag(std::string_view text);

// The data-server requests: GetBrRequest, GetBrBody, then MessagePack into the target. An empty
// body and bytes that are not the target's form throw.
using VersionMap = std::map<lot::ID, std::int64_t>;
VersionMap GetVersionMap(const std::string& url);
std::vector<lot::Item> GetItems(const std::string& url);

struct CachePage {
  std::vector<db::Cache> docs;
  // The page's "Etag" read by ParseEtag; empty when the header is missing or not an integer.
  std::optional<std::int64_t> etag;
};
CachePage GetCaches(const std::string& url);

// Decoders of the bodies above, for tests and the fake data server's users.
VersionMap DecodeVersionMap(std::string_view bytes);

}  // namespace kelto::sync
