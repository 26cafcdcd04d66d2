#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "wire/rpc.h"

// Records of the tool routes as the shared client reads and sends them. The tool screens own
// their full form; readers throw kelto::Error.
namespace kelto::app {

// /v1/tools/set: output file "f" and error text "e", both required.
struct OperationResult {
  QString f;
  QString e;

  static OperationResult fromMap(const Json& map);
};

// /v1/tools/split: output files "f" (empty when absent) and error text "e" (required).
struct CodeSplitSetResult {
  std::vector<QString> f;
  QString e;

  static CodeSplitSetResult fromJson(const Json& map);
};

// Omission or hot values per key, in the server's order, with the envelope's error message.
struct CodeOmitResult {
  std::vector<std::pair<QString, std::vector<qint64>>> values;
  QString message;  // "" without error

  // `result` is the envelope's result (empty gives no values).
  static CodeOmitResult fromMap(const std::optional<Json>& result, const QString& message);
};

// Body of /v1/tools/code/shrink: {"v", "h", "i", "b", "c"}.
struct ShrinkQuery {
  Json v, h, i, b, c;
  std::string toJson() const;
};

// Body of /v1/tools/code/stats/hit: {"f", "v", "i"}.
struct HitQuery {
  Json f, v, i;
  std::string toJson() const;
};

// Body of /v1/tools/code/stats/vertical: {"f", "v", "i", "c"}.
struct VerticalQuery {
  Json f, v, i, c;
  std::string toJson() const;
};

// Reply of /v1/tools/code/stats/vertical: an envelope with optional error and result.
struct VerticalResultRpc : RpcResult {
  static VerticalResultRpc fromJson(std::string_view text);
};

// Body of the keno tools (follow-up, pair counts, draw comparison): {"v" the chosen numbers,
// "i" the game, "d" the scan-order flag}.
namespace kl8 {
struct Query {
  std::vector<int> v;
  int i = 22;
  bool d = false;

  std::string toJson() const;
};
}  // namespace kl8

}  // namespace kelto::app
