/*
 * Fetches pages over HTTP with libcurl and turns msgpack answers into version maps, items and
 * cache pages. Get drives a request: Perform makes one hop without following redirects and reports
 * the next location, so each hop goes through the same checks and all share one deadline. The
 * typed getters go through MsgpackBody, which asks for a compressed answer, decodes it and checks
 * its element count before the msgpack is turned into values. Requests without public_only share
 * cookies, DNS results and connections through one process-wide handle.
 */
#include "sync/client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

#include "lib/error.h"
#include "lib/stdlog.h"
#include "lot/msgpack.h"
#include "sync/decode.h"
#include "sync/guard.h"

namespace kelto::sync {
namespace {

constexpr int kMaxRedirects = 10;
// Loopback requests never go through a proxy named in the environment.
constexpr char kNoProxy[] = "localhost,127.0.0.1,::1";

// The process-wide share handle: cookies, DNS cache and connections. Never destroyed, so
// requests may run until the very end of the process.
class Shared {
 public:
  static Shared& Get() {
    static Shared* shared = new Shared;
    return *shared;
  }
  CURLSH* handle() const { return share_; }

 private:
  // The static in Get runs this once even when several threads arrive together. If it throws, the
  // static stays unset and the next Get tries again.
  Shared() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw Error("curl: init failed");
    share_ = curl_share_init();
    if (!share_) throw Error("curl: share init failed");
    // libcurl does not lock a share handle by itself; without these callbacks, transfers on
    // different threads would race on the shared data.
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  }

  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<Shared*>(self)->mutexes_[Slot(data)].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<Shared*>(self)->mutexes_[Slot(data)].unlock();
  }
  // One mutex for each kind of shared data. Lock and Unlock both come through here, so a kind maps
  // to the same mutex in both, and the index stays within the array.
  static std::size_t Slot(curl_lock_data data) {
    auto i = static_cast<std::size_t>(data);
    return i < CURL_LOCK_DATA_LAST ? i : 0;
  }

  CURLSH* share_ = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

// A URL fit for one log line: control characters percent-encoded.
std::string LogSafe(std::string_view url) {
  std::string out;
  // Taken as unsigned char so that UTF-8 bytes from 0x80 up do not compare as negative and get
  // escaped. A newline becomes %0A.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("%{:02X}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// What the callbacks of one request collect. The flags carry the reason for an abort out to
// Perform, because libcurl itself reports only a general connect or write error.
struct Transfer {
  HttpReply reply;
  std::size_t max_body;
  bool too_large = false;
  bool refused = false;  // a connection to an address MayConnect refuses
};

// libcurl calls this with the resolved address just before it connects, so the check applies to
// the address actually used and not to the host name.
curl_socket_t OpenChecked(void* user, curlsocktype, curl_sockaddr* a) {
  if (!MayConnect(&a->addr)) {
    static_cast<Transfer*>(user)->refused = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
}

// Never below 1, because libcurl takes a timeout of 0 as its default or as no limit: 400 µs would
// be cut to 0 ms and is raised to 1.
long Millis(std::chrono::steady_clock::duration d) {
  return static_cast<long>(
      std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

// The limit counts bytes as they arrive, still compressed. With max_body 100 and 90 bytes stored,
// a chunk of 10 is taken and one of 11 ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t len = size * n;
  if (t->reply.body.size() + len > t->max_body) {
    t->too_large = true;
    return 0;  // aborts the transfer
  }
  t->reply.body.append(data, len);
  return len;
}

// Gets one header line per call. Lines without a colon, such as the blank one that ends the
// headers, are dropped, yet the full size is still returned, since any other count makes libcurl
// abort.
std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    t->reply.headers.clear();  // a new answer begins (after an interim one)
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
      value.remove_prefix(1);
    }
    t->reply.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * n;
}

// Whether the URL names its scheme as http or https. libcurl would guess a scheme for a URL
// without one and resolve its first element as a host name.
bool HasHttpScheme(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    return url.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return starts("http://") || starts("https://");
}

// One request without following redirects, ended by `deadline`; *location is set for a redirect.
HttpReply Perform(const std::string& url, const RequestOptions& options,
                  std::chrono::steady_clock::time_point deadline, std::string* location) {
  if (!HasHttpScheme(url)) {
    throw Error(fmt::format("Get \"{}\": unsupported protocol scheme", LogSafe(url)));
  }
  // Logged ahead of the control character check, so a URL refused there still leaves its escaped
  // form in the log.
  StdLog().info("{}", LogSafe(url));
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    throw Error(fmt::format("Get \"{}\": invalid control character in URL", LogSafe(url)));
  }
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> pinned(nullptr, curl_slist_free_all);
  std::string host;
  if (options.public_only) {
    // The entry is passed to CURLOPT_RESOLVE below, so libcurl connects to the addresses in it and
    // does not look the name up a second time.
    PinnedHost pin = PinPublicHost(url);
    host = pin.host;
    if (!pin.resolve.empty()) pinned.reset(curl_slist_append(nullptr, pin.resolve.c_str()));
  }
  // Measured after the host was pinned, so time spent there counts against the deadline. A
  // deadline already past must end here, because Millis would turn it into a timeout of 1 ms.
  const auto left = deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) {
    throw Error(fmt::format("Get \"{}\": timed out", url));
  }
  // Everything the handle points to is declared before it, so it outlives the handle.
  Transfer t{{}, options.max_body};
  char error[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  if (options.compressed) {
    headers.reset(curl_slist_append(nullptr, "Accept-Encoding: gzip, deflate, br"));
  }
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw Error(fmt::format("Get \"{}\": curl init failed", url));
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);  // decoded by DecodeBody
  // Public-only requests stay off the shared handle: a connection reused from it would never pass
  // through OpenChecked, and its cookies and cached addresses come from other requests.
  if (options.public_only) {
    curl_easy_setopt(h, CURLOPT_RESOLVE, pinned.get());
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &OpenChecked);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &t);
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // a proxy would connect where nothing was checked
  } else {
    curl_easy_setopt(h, CURLOPT_SHARE, Shared::Get().handle());
    curl_easy_setopt(h, CURLOPT_NOPROXY, kNoProxy);
  }
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
  // Without this, libcurl may use signals for timeouts, which does not work in a process with
  // several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connect_timeout));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Millis(left));
  // Ends a transfer early when the server announces too large a size; OnBody covers answers that
  // announce none.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  CURLcode rc = curl_easy_perform(h);
  // The flags are looked at before rc, which would give a less exact reason. One refused address
  // fails the request even if libcurl then connected to another.
  if (t.refused) throw Error(fmt::format("拒绝内网地址 {}", host));
  if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
    throw Error(fmt::format("Get \"{}\": body exceeds {} bytes", url, options.max_body));
  }
  if (rc != CURLE_OK) {
    throw Error(fmt::format("Get \"{}\": {}", url, *error ? error : curl_easy_strerror(rc)));
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.reply.status);
  location->clear();
  char* next = nullptr;
  // libcurl has already made the redirect target absolute. It owns the string, so it is copied
  // while the handle lives. A 304 without a Location header leaves *location empty and is returned
  // as an ordinary reply.
  if (t.reply.status / 100 == 3 && curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &next) == CURLE_OK &&
      next) {
    *location = next;
  }
  // A member is not moved implicitly on return; without std::move the body and headers would be
  // copied.
  return std::move(t.reply);
}

}  // namespace

std::optional<std::string> HttpReply::Header(std::string_view name) const {
  // Names compare without regard to case, and the first match wins when a header is repeated.
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

HttpReply Get(const std::string& url, const RequestOptions& options) {
  // Fixed once for the whole chain, so redirects use up the same total_timeout and do not start it
  // afresh.
  const auto deadline = std::chrono::steady_clock::now() + options.total_timeout;
  std::string current = url;
  for (int hop = 0;; ++hop) {
    std::string location;
    HttpReply reply = Perform(current, options, deadline, &location);
    if (location.empty()) return reply;
    // hop starts at 0, so with a limit of 10 there can be eleven requests: the first and ten
    // redirects. An eleventh redirect throws.
    if (hop == kMaxRedirects) {
      throw Error(fmt::format("Get \"{}\": stopped after {} redirects", url, kMaxRedirects));
    }
    current = location;
  }
}

std::string GetString(const std::string& url) { return Get(url).body; }

// The body comes back as sent, possibly compressed; GetBrBody decodes it.
HttpReply GetBrRequest(const std::string& url) { return Get(url, {.compressed = true}); }

std::string GetBrBody(const HttpReply& reply) {
  return DecodeBody(reply.Header("Content-Encoding").value_or(""), reply.body, kMaxBody);
}

// Reads an optional sign, a base prefix and digits, and the whole text must be used up, so quotes
// or spaces give nothing. "0x1F" gives 31 and "017" gives 15 as octal, while "08" gives nothing
// because 8 is no octal digit.
std::optional<std::int64_t> ParseEtag(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'o' || text[1] == 'O')) {
    base = 8;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    base = 2;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    text.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  // An unsigned target accepts no minus, so a second sign as in "+-5" is refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
  // A negative number may be one larger in magnitude than INT64_MAX: 9223372036854775808 is valid
  // only with a minus. It is returned as INT64_MIN directly, since its positive value does not fit
  // the signed type.
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (negative) return magnitude == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  return static_cast<std::int64_t>(magnitude);
}

VersionMap DecodeVersionMap(std::string_view bytes) {
  // The handle owns the memory that o points into, so it must stay alive until the loop is done.
  msgpack::object_handle handle = lot::UnpackOne(bytes);
  const msgpack::object& o = handle.get();
  VersionMap map;
  // A nil answer counts as an empty map, while any other type that is not a map is an error.
  if (o.type == msgpack::type::NIL) return map;
  if (o.type != msgpack::type::MAP) throw Error("msgpack: version map is not a map");
  for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
    const msgpack::object_kv& kv = o.via.map.ptr[i];
    map[lot::UnpackInt(kv.key, "version map key")] = lot::UnpackInt(kv.val, "version mark");
  }
  return map;
}

namespace {

// Decoder failures name the URL, so that a logged line says which page failed.
template <typename F>
auto Decode(const std::string& url, F&& decode) {
  // Turns whatever standard exception the decoder throws into an Error, so callers meet one type.
  try {
    return decode();
  } catch (const std::exception& e) {
    throw Error(fmt::format("Get \"{}\": {}", url, e.what()));
  }
}

std::string MsgpackBody(const std::string& url, HttpReply* reply) {
  *reply = GetBrRequest(url);
  std::string body = Decode(url, [&] { return GetBrBody(*reply); });
  // Checked apart from decoding, so an empty answer gets a message of its own.
  if (body.empty()) throw Error(fmt::format("Get \"{}\": empty body", url));
  Decode(url, [&] { lot::CheckElementCount(body, kMaxReplyElements); });
  return body;
}

}  // namespace

VersionMap GetVersionMap(const std::string& url) {
  HttpReply reply;
  std::string body = MsgpackBody(url, &reply);
  return Decode(url, [&] { return DecodeVersionMap(body); });
}

std::vector<lot::Item> GetItems(const std::string& url) {
  HttpReply reply;
  std::string body = MsgpackBody(url, &reply);
  return Decode(url, [&] { return lot::DecodeItems(body); });
}

CachePage GetCaches(const std::string& url) {
  HttpReply reply;
  std::string body = MsgpackBody(url, &reply);
  CachePage page;
  page.docs = Decode(url, [&] { return db::DecodeCaches(body); });
  // A missing or unreadable Etag does not fail the page; its documents are still returned.
  if (std::optional<std::string> etag = reply.Header("Etag")) page.etag = ParseEtag(*etag);
  return page;
}

}  // namespace kelto::sync
