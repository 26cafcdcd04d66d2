// Request bodies: the bounded JSON reader, the raw log's masking and the tools envelope.

#include "core/raw_log.h"
#include "core/wrappers.h"
#include "fuzz.h"
#include "lib/json.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  std::string body(reinterpret_cast<const char*>(data), size);
  if (std::optional<Json> v = TryParseJson(body)) {
    std::string text = DumpJson(*v);
    // The reply form reads back as the same value.
    if (ParseJson(text) != *v) __builtin_trap();
  }
  (void)core::MaskPersonal(body);
  static const core::RequestHandler tools =
      core::FastJsonRpc([](int id, const Json& b) { return Json{{"id", id}, {"b", b}}; });
  httplib::Request raw;
  raw.body = body;
  core::Request req(raw);
  req.params["id"] = "4";
  core::Response res;
  tools(req, res);
  if (!TryParseJson(res.body)) __builtin_trap();
  return 0;
}
