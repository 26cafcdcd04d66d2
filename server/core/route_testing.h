#pragma once

// The route tests' request: one request through a route table as the server would hand it over.

#include <httplib.h>

#include <QCoreApplication>
#include <clocale>
#include <string>
#include <vector>

#include "codec/register.h"
#include "core/router.h"
#include "lib/json.h"

namespace kelto::core {

// What the route suites of one test program share: the QCoreApplication of the script runtimes
// (made once, kept to the process end), the "C" locale and the real codecs.
inline void StartRouteTestProcess() {
  static int argc = 1;
  static char name[] = "kelto_core_test";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
  std::setlocale(LC_ALL, "C");
  codec::RegisterCodecs();
}

// Dispatches `method` `target` (its query read into the parameters) with `body` from the
// loopback host; `content_type`, when given, is sent as the request's Content-Type.
inline Response DispatchRequest(const Router& router, const std::string& method,
                                const std::string& target, const std::string& body = "",
                                const std::string& content_type = "") {
  httplib::Request raw;
  raw.method = method;
  raw.target = target;
  const size_t q = target.find('?');
  raw.path = target.substr(0, q);
  if (q != std::string::npos) httplib::detail::parse_query_text(target.substr(q + 1), raw.params);
  raw.body = body;
  raw.set_header("Host", "127.0.0.1:8886");
  if (!content_type.empty()) raw.set_header("Content-Type", content_type);
  Response res;
  router.Dispatch(raw, res);
  return res;
}

// The "k" of each entry of a list.
inline std::vector<std::string> Ids(const Json& list) {
  std::vector<std::string> ids;
  for (const Json& e : list) ids.push_back(e["k"]);
  return ids;
}

// The items of a draw that count at `position` of a digit game: the digit there.
inline auto DigitItem(size_t position) {
  return [position](const std::vector<int>& n) {
    return std::vector<size_t>{static_cast<size_t>(n.at(position))};
  };
}

}  // namespace kelto::core
