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

// Replies of the keno follow-up (/v1/tools/code/follow/kl8).
namespace follow {
// One draw: issue "i" and the draw's code text "c" (its "v" is not read).
struct A {
  qint64 i = 0;
  QString c;

  static A fromMap(const Json& map);
  Json toMap() const;
};

// A draw holding the chosen numbers ("a") and the draw next to it in the scan ("b").
struct V {
  A a;
  A b;

  static V fromMap(const Json& map);
  Json toMap() const;
};

// One number "c" ("01" … "80") with the pairs "v" in whose second draw it came up; a null
// "v" is no pair.
struct Follow {
  QString c;
  std::vector<V> v;

  static Follow fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};
}  // namespace follow

// Replies of the keno pair counts (/v1/tools/code/hmsk/kl8).
namespace hmsk {
using follow::A;

// One number "c" with the draws "v" that hold it together with the chosen numbers; a null
// "v" is none.
struct HmSk {
  QString c;
  std::vector<A> v;

  static HmSk fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};
}  // namespace hmsk
}  // namespace kl8

}  // namespace kelto::app
