#pragma once

#include <QString>
#include <string>
#include <vector>

// The request record of the omission and hot routes, beside their reply CodeOmitResult
// (tool_records.h).
namespace kelto::app {

// Body of /v1/omit and /v1/hot: the omission keys "f", the issue "i" (0: the latest state)
// and the hot window "t" in draws.
struct CodeOmitArgs {
  std::vector<QString> f;
  qint64 i = 0;
  int t = 100;

  std::string toJson() const;  // {"f", "i", "t"}
};

}  // namespace kelto::app
