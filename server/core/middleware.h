#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/http.h"
#include "core/settings.h"
#include "core/template.h"

namespace kelto::core {

// A handler before routing: the HTTP layer's request and the reply to fill.
using RawHandler = std::function<void(const httplib::Request&, Response&)>;
using Middleware = std::function<RawHandler(RawHandler next)>;

// Applies the list so that its first entry is the outermost step.
RawHandler Then(const std::vector<Middleware>& list, RawHandler final_handler);

// The refusal of a connection from another local user.
inline constexpr char kOtherUser[] = "本地服务属于本机的另一个用户，拒绝访问";

// Refuses with 403, before anything else sees it: a loopback connection whose other end belongs
// to another user (LoopbackPeerUid; text kOtherUser), a request a browser marks cross-site
// (`Sec-Fetch-Site: cross-site`), one without a Host or whose Host does not name the service
// itself (`IsOwnHost`, unless the service listens beyond loopback), or one whose Origin is
// foreign. Keeps web pages and other users from driving the service. An Origin passes only
// when it parses strictly (`ParseOrigin`) and names the service's own address
// (Settings::local_url); a development build also lets through the addresses of the
// configuration (Settings::origins), for its CORS step.
Middleware LocalOnly(bool release = IsRelease());
// "127.0.0.1", "localhost" or "[::1]" in any letter case, then ":" and the service's port
// written without a leading zero; the port may be absent only when it is 80. An unknown own
// port (empty) accepts any well-formed one.
bool IsOwnHost(std::string_view host_header, std::optional<int> own_port);

// An Origin header taken apart: "http" or "https", a loopback host, a port (the scheme's
// default when absent; no leading zero). Empty for anything else, such as a path, a user part or a
// host that merely begins with a loopback address.
struct Origin {
  std::string scheme, host;
  int port = 0;
  bool operator==(const Origin&) const = default;
};
std::optional<Origin> ParseOrigin(std::string_view text);
bool IsAllowedOrigin(std::string_view origin, bool release);

// Development-build cross-origin step: answers OPTIONS itself (204) and echoes a loopback
// Origin; never allows every origin.
Middleware HandlerCORS();

// Shared execution: identical requests (method, URI and body) that overlap share one run of
// the next handler and its whole reply. A request that arrives after the run finished starts a
// new one. Followers of a leader whose run throws receive the leader's 500 reply.
// Safe for concurrent use; the group lock is never held while a handler runs.
class Singleflight {
 public:
  // `key` is a template over the request; `hash` names the digest applied to its expansion
  // (empty: the expansion itself); `check` limits which requests take part (none: all). The
  // default digest, SHA-256, keeps distinct requests apart and keeps no copy of a big body
  // for the length of its run; a digest's key holds the body's digest, not the body.
  explicit Singleflight(std::string key = "{request_method} {request_uri}.{request_body}",
                        std::string hash = "sha256", CheckList check = {});
  Middleware Process();

 private:
  std::string key_;
  std::function<std::string(std::string_view)> digest_;
  bool identity_ = false;
  std::optional<CheckList> check_;
  struct Call {
    std::mutex mu;
    std::condition_variable done_cv;
    bool done = false;
    int followers = 0;  // under the Singleflight's mu_; fixed once the call leaves group_
    Response reply;
    std::shared_ptr<const std::string> shared;  // the big body of `reply`, sent uncopied
  };
  std::mutex mu_;
  std::map<std::string, std::shared_ptr<Call>> group_;
};

// Copies status, headers and body of `from` into `to`; a body sent by a content provider of
// known length is shared with `to`, and other providers are left out.
void CopyReply(const Response& from, Response& to);

// The middleware list of this build: development adds the raw log and CORS in front of the
// shared execution; both builds start with the loopback guard.
std::vector<Middleware> Mw(const std::string& temp_path);

}  // namespace kelto::core
