// The router with the draw-query arguments: the input is a request target ("path?query") sent
// with the method that the first byte picks, through a router holding the route table's
// shapes; the query route reads its arguments as the draw query does.

#include <chrono>

#include "core/router.h"
#include "db/query_args.h"
#include "fuzz.h"

using namespace kelto;

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent and "+" decoding, as the HTTP layer gives query arguments.
std::string Decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

db::Params ParseQuery(std::string_view q) {
  db::Params params;
  while (!q.empty()) {
    size_t amp = q.find('&');
    std::string_view pair = q.substr(0, amp);
    q = amp == std::string_view::npos ? std::string_view() : q.substr(amp + 1);
    size_t eq = pair.find('=');
    params.emplace(Decode(pair.substr(0, eq)),
                   eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1)));
  }
  return params;
}

void Query(core::Request& req, core::Response& res) {
  auto now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2};
  fuzz::Try([&] {
    db::QueryArgs a = db::QueryArgs::Ctx(req.raw().params, now);
    res.body = a.String();
  });
  fuzz::Try([&] {
    if (std::optional<Json> v = TryParseJson(req.body())) (void)db::QueryArgs::Value(&*v, now);
  });
  (void)req.Query("id");
  (void)req.GetArgs("key");
  (void)req.Uri();
}

const core::Router& TheRouter() {
  static const core::Router* router = [] {
    auto* r = new core::Router();
    core::RequestHandler h = Query;
    for (const char* path :
         {"/", "/status", "/v1/query", "/v1/c/query", "/v1/c/query/o", "/v1/chart/line",
          "/v1/tools/filter/{id}", "/v1/tools/filter/{id}/code",
          "/v1/tools/filter/{id}/code/merge/save", "/v1/tools/bucket/{id}/list", "/v1/shrink/{key}",
          "/v1/omit/table/{id}"}) {
      r->Get(path, h);
      r->Post(path, h);
    }
    r->Get("/apk/{filepath:*}", h);
    r->Handle("PUT", "/v1/box", h);
    r->Handle("HEAD", "/v1/box", h);
    r->Handle("DELETE", "/v1/box", h);
    return r;
  }();
  return *router;
}

}  // namespace

KELTO_FUZZ_TARGET() {
  static const char* const kMethods[] = {"GET", "POST", "PUT", "HEAD", "DELETE", "OPTIONS",
                                         "CONNECT", ""};
  fuzz::Input in(data, size);
  // A target, then after the first line feed a body.
  std::string_view target = in.rest.substr(0, in.rest.find('\n'));
  httplib::Request req;
  req.method = kMethods[in.selector % 8];
  req.target = std::string(target);
  size_t q = target.find('?');
  req.path = Decode(target.substr(0, q));
  if (q != std::string_view::npos) req.params = ParseQuery(target.substr(q + 1));
  if (target.size() < in.rest.size()) req.body = std::string(in.rest.substr(target.size() + 1));
  req.set_header("Host", "127.0.0.1:8886");
  if (in.selector & 8) req.set_header("Content-Type", "application/x-www-form-urlencoded");
  core::Response res;
  TheRouter().Dispatch(req, res);
  (void)core::CleanPath(req.path);
  return 0;
}
