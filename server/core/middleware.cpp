/*
 * Wraps request handlers in checks and shared behaviour: it turns away requests from other users,
 * hosts or origins, adds CORS headers, and lets identical requests that overlap in time share one
 * run of the handler. A middleware takes the next handler and returns one that decides whether to
 * call it; Then nests a list of them, and Mw builds the usual list. Order matters, because
 * HandlerCORS echoes the Origin header and relies on LocalOnly having checked it. The merging
 * state is a map of running calls under one mutex, while each call has its own mutex and condition
 * for handing over the finished reply.
 */
#include "core/middleware.h"

#include <algorithm>
#include <cctype>

#include "core/cache_result.h"
#include "core/http_server.h"
#include "core/peer_uid.h"
#include "core/raw_log.h"
#include "core/settings.h"
#include "core/wrappers.h"
#include "lib/digest.h"
#include "lib/log.h"

namespace kelto::core {
namespace {

const Log& ApiLog() {
  static const Log log = Log::New(0, "api");
  return log;
}

// A port as a browser writes it: 1 to 5 digits without a leading zero, 1 to 65535.
std::optional<int> ParsePort(std::string_view text) {
  // These checks come before the conversion, so stoi sees one to five digits and can neither throw
  // nor overflow. What remains is at most 99999, hence the second bound.
  if (text.empty() || text.size() > 5 || text.front() == '0' ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int port = std::stoi(std::string(text));
  if (port > 65535) return std::nullopt;
  return port;
}

// Only `text` is folded, so `lower` must already be in lower case. The cast matters because
// tolower is undefined for negative char values.
bool EqualsLower(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool IsLoopbackName(std::string_view h) {
  if (h == "localhost" || h == "[::1]") return true;
  // The suffix is 10 characters long, so a longer name has at least one character before the dot.
  if (h.size() > 10 && h.substr(h.size() - 10) == ".localhost") return true;
  // 127.0.0.0/8 written as a dotted quad.
  if (h.rfind("127.", 0) != 0) return false;
  // Requiring digits and exactly three dots keeps out names that merely begin like an address:
  // "127.example.com" fails at its first letter, "127.1" at the count.
  int dots = 0;
  for (char c : h) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

}  // namespace

// Accepts only three spellings of this machine, fewer than IsLoopbackName does. Without a known
// own port, any valid port will do.
bool IsOwnHost(std::string_view host_header, std::optional<int> own_port) {
  std::string_view name = host_header;
  std::optional<std::string_view> port;
  // An IPv6 host has colons of its own, so the search starts at the closing bracket: "[::1]:8080"
  // splits into "[::1]" and "8080". If the bracket is missing, no colon is found and the whole
  // text fails the name check.
  size_t colon = host_header.find(':', host_header.starts_with('[') ? host_header.find(']') : 0);
  if (colon != std::string_view::npos) {
    name = host_header.substr(0, colon);
    port = host_header.substr(colon + 1);
  }
  if (!EqualsLower(name, "127.0.0.1") && !EqualsLower(name, "localhost") &&
      !EqualsLower(name, "[::1]")) {
    return false;
  }
  // A Host without a port means port 80, so "localhost" is refused when the own port is 8080.
  if (!port) return !own_port || *own_port == 80;
  std::optional<int> p = ParsePort(*port);
  return p && (!own_port || *p == *own_port);
}

// Splits an origin into scheme, host and port, and yields nothing unless the host is a loopback
// name. A trailing slash or path is refused too, since it stays attached to the host or port and
// fails that check.
std::optional<Origin> ParseOrigin(std::string_view text) {
  Origin o;
  size_t sep = text.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  o.scheme = std::string(text.substr(0, sep));
  if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
  std::string_view rest = text.substr(sep + 3);
  std::string_view port;
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The brackets stay part of the host, the form IsLoopbackName knows.
    o.host = std::string(rest.substr(0, close + 1));
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else {
    size_t colon = rest.find(':');
    o.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = rest.substr(colon + 1);
      // An empty port after a colon must be refused here, because further down an empty port
      // stands for the scheme's default.
      if (port.empty()) return std::nullopt;
    }
  }
  if (o.host.empty() || !IsLoopbackName(o.host)) return std::nullopt;
  if (port.empty()) {
    o.port = o.scheme == "http" ? 80 : 443;
  } else {
    std::optional<int> p = ParsePort(port);
    if (!p) return std::nullopt;
    o.port = *p;
  }
  return o;
}

// Both sides are parsed and compared as origins, not as text. A configured entry that is not a
// loopback origin fails to parse and so matches nothing; in release mode only the origin of
// `local_url` counts.
bool IsAllowedOrigin(std::string_view origin, bool release) {
  std::optional<Origin> o = ParseOrigin(origin);
  if (!o) return false;
  const Settings& s = GetSettings();
  if (std::optional<Origin> own = ParseOrigin(s.local_url); own && *own == *o) return true;
  if (release) return false;
  for (const std::string& allowed : s.origins) {
    if (std::optional<Origin> a = ParseOrigin(allowed); a && *a == *o) return true;
  }
  return false;
}

// Wraps from the last entry to the first, so the first runs outermost: {A, B} around h becomes
// A(B(h)).
RawHandler Then(const std::vector<Middleware>& list, RawHandler final_handler) {
  RawHandler h = std::move(final_handler);
  for (auto it = list.rbegin(); it != list.rend(); ++it) h = (*it)(std::move(h));
  return h;
}

namespace {

// Every loopback form of "server.listen": the Host check stays on for each.
bool IsLoopbackListen(std::string_view host) {
  // IsLoopbackName knows only the bracketed "[::1]" and lower-case names, so the bare address and
  // other spellings of "localhost" are added here.
  return host == "::1" || IsLoopbackName(host) || EqualsLower(host, "localhost");
}

// The HTTP server finds the user once per connection, as it accepts it; a request that did not
// come through it is looked up by its own ports, and one without a socket (a test's) is let by.
bool FromOwnUser(const httplib::Request& req) {
  if (std::optional<bool> own = ConnectionFromOwnUser()) return *own;
  return req.remote_port <= 0 || PeerIsOwnUser(req.remote_addr, req.remote_port, req.local_port);
}

}  // namespace

Middleware LocalOnly(bool release) {
  return [release](RawHandler next) -> RawHandler {
    return [release, next = std::move(next)](const httplib::Request& req, Response& res) {
      // Settings are fetched for each request and not captured when the chain is built.
      const Settings& s = GetSettings();
      if (!FromOwnUser(req)) {
        ReplaceWithText(res, 403, kOtherUser);
        return;
      }
      std::optional<Origin> own = ParseOrigin(s.local_url);
      // A browser marks a request that a foreign page made (an <img>, a form) as cross-site.
      if (EqualsLower(req.get_header_value("Sec-Fetch-Site"), "cross-site")) {
        ReplaceWithText(res, 403, "Forbidden");
        return;
      }
      // On a loopback address the Host header must be present and name this machine, which turns
      // away a page whose own domain resolves to 127.0.0.1. On other listen addresses the header
      // is not examined. If `local_url` does not parse, the port is not compared.
      bool host_ok = (req.has_header("Host") &&
                      IsOwnHost(req.get_header_value("Host"),
                                own ? std::optional<int>(own->port) : std::nullopt)) ||
                     !IsLoopbackListen(s.listen_host);
      bool origin_ok = true;
      // A missing Origin passes, as browsers omit it on ordinary same-origin GETs. One that is
      // present must parse, so "null" is refused.
      if (req.has_header("Origin")) {
        std::string origin = req.get_header_value("Origin");
        origin_ok = IsAllowedOrigin(origin, release);
      }
      if (!host_ok || !origin_ok) {
        ReplaceWithText(res, 403, "Forbidden");
        return;
      }
      next(req, res);
    };
  };
}

Middleware HandlerCORS() {
  return [](RawHandler next) -> RawHandler {
    return [next = std::move(next)](const httplib::Request& req, Response& res) {
      std::string origin = req.get_header_value("Origin");
      if (req.method != "OPTIONS") {
        // Only allowed origins get this far (LocalOnly runs first).
        if (!origin.empty()) res.set_header("Access-Control-Allow-Origin", origin);
        next(req, res);
        return;
      }
      // A preflight is answered here and does not reach the next handler. The browser may keep the
      // answer for 86400 seconds, one day.
      res.set_header("Access-Control-Max-Age", "86400");
      if (!origin.empty()) res.set_header("Access-Control-Allow-Origin", origin);
      // Headers are a multimap, so the three emplace calls leave three Vary entries.
      res.headers.emplace("Vary", "Origin");
      res.headers.emplace("Vary", "Access-Control-Request-Method");
      res.headers.emplace("Vary", "Access-Control-Request-Headers");
      res.set_header("Access-Control-Allow-Headers", "Content-Type, Origin, Accept, token");
      res.set_header("Access-Control-Allow-Methods", "GET, POST,OPTIONS");
      res.status = 204;
    };
  };
}

void CopyReply(const Response& from, Response& to) {
  to.status = from.status;
  to.reason = from.reason;
  to.headers = from.headers;
  to.body = from.body;
  // A body sent by a provider of known length is shared, not copied (CacheResult's); such a
  // provider answers any range any number of times.
  if (from.content_provider_ && !from.is_chunked_content_provider_) {
    to.content_length_ = from.content_length_;
    to.content_provider_ = from.content_provider_;
    to.is_chunked_content_provider_ = false;
  }
}

Singleflight::Singleflight(std::string key, std::string hash, CheckList check)
    : key_(key.empty() ? std::string("{request_uri}") : std::move(key)),
      digest_(GetHashFunc(hash)),
      identity_(hash.empty()) {
  if (!check.empty()) check_ = std::move(check);
}

// The first request with a key becomes the leader and runs the handler; those arriving before it
// finishes wait and copy its reply. Three overlapping requests thus cost one run, with `followers`
// at 2. The returned handler keeps `this`, so the Singleflight must outlive it.
Middleware Singleflight::Process() {
  return [this](RawHandler next) -> RawHandler {
    return [this, next = std::move(next)](const httplib::Request& req, Response& res) {
      Template tpl(&req);
      std::string key;
      try {
        // When the check does not match, or throws, the request runs by itself without being
        // merged.
        if (!CheckHit(check_ ? &*check_ : nullptr, tpl)) {
          next(req, res);
          return;
        }
      } catch (const std::exception& e) {
        ApiLog().Errorf("singleflight: {}", e.what());
        next(req, res);
        return;
      }
      try {
        // A digest of the body in place of the body itself: as distinct for distinct bodies,
        // and no copy of a big one. The identity keeps the expansion as it is.
        key = identity_ ? tpl.Execute(key_) : digest_(tpl.Execute(key_, digest_));
      } catch (const std::exception& e) {
        ApiLog().Errorf("singleflight: {}", e.what());
        res.status = 200;
        return;
      }
      std::shared_ptr<Call> call;
      bool leader = false;
      {
        // Lookup and insertion share one lock, so two requests with the same key cannot both
        // become leader.
        std::lock_guard lock(mu_);
        auto it = group_.find(key);
        if (it != group_.end()) {
          call = it->second;
          ++call->followers;
        } else {
          call = std::make_shared<Call>();
          group_.emplace(key, call);
          leader = true;
        }
      }
      if (leader) {
        // An exception must not leave this block: the key would stay in the map and the followers
        // would wait for a `done` that never comes. It becomes a 500 reply, which they receive as
        // well.
        try {
          next(req, call->reply);
        } catch (const std::exception& e) {
          ReplaceWithText(call->reply, 500, std::string("内部错误: ") + e.what());
        } catch (...) {
          ReplaceWithText(call->reply, 500, "内部错误");
        }
        bool alone = false;
        {
          // Erasing the key and reading the count under one lock makes the count final, since
          // nobody can join afterwards. A later request with this key starts a new call.
          std::lock_guard lock(mu_);
          group_.erase(key);
          alone = call->followers == 0;
        }
        if (alone) {
          // Nobody else reads the reply: its body is handed over, not copied.
          res.status = call->reply.status;
          res.reason = call->reply.reason;
          res.headers = call->reply.headers;
          res.body = std::move(call->reply.body);
          res.content_length_ = call->reply.content_length_;
          res.content_provider_ = std::move(call->reply.content_provider_);
          res.content_provider_resource_releaser_ =
              std::move(call->reply.content_provider_resource_releaser_);
          // A moved-from std::function may still hold its target. Clearing it keeps the releaser
          // from running a second time when the call's reply is destroyed.
          call->reply.content_provider_resource_releaser_ = nullptr;
          res.is_chunked_content_provider_ = call->reply.is_chunked_content_provider_;
          return;
        }
        // Every reply of the group sends the one body.
        if (call->reply.body.size() >= kShareBodyFrom && !call->reply.content_provider_) {
          call->shared = std::make_shared<const std::string>(std::move(call->reply.body));
          SendShared(call->reply, call->shared);
        }
        {
          // After this the call's reply is only read, which is why the copies below need no lock.
          std::lock_guard lock(call->mu);
          call->done = true;
        }
        call->done_cv.notify_all();
      } else {
        std::unique_lock lock(call->mu);
        // The predicate covers a follower that starts to wait after the leader has already
        // notified, as well as spurious wakeups.
        call->done_cv.wait(lock, [&] { return call->done; });
      }
      CopyReply(call->reply, res);
      if (call->shared) ShareWithReply(call->shared);
    };
  };
}

std::vector<Middleware> Mw(const std::string& temp_path) {
  // Static, so all lists built here share one map of calls, and it stays alive for the handlers
  // that point to it.
  static Singleflight singleflight;
  std::vector<Middleware> list{LocalOnly()};
  if (!IsRelease()) {
    list.push_back(HandlerRaw(temp_path));
    list.push_back(HandlerCORS());
  }
  // Last in the list and so innermost: a request that LocalOnly refuses does not join a group.
  list.push_back(singleflight.Process());
  return list;
}

}  // namespace kelto::core
