#pragma once

// Number replacement (hmth, "号码替换"), a whole-list step of the any-9 pool: rewrites chosen
// match entries of every code of the list, the matches named by their number or by their place
// in the odds order, and can then drop repeated codes.
//
// Parameters "p": {"p": [{"i": [match numbers from 1], "f": from, "t": to}, …], "u": unique,
// "o": odds order}. "f" and "t" are one character each ("#" not played, "0"-"3" themselves, any
// other "*"); an empty "f" replaces whatever the entry holds.

#include <cstdint>
#include <memory>
#include <vector>

#include "codes/fcode.h"
#include "filter/sfc/extend.h"

namespace kelto::filter::sfc::hmth {

// One replacement.
struct Cc {
  std::vector<int64_t> id;  // "i": the matches, from 1
  uint8_t f = 255;          // "f" as a code entry (codec::sfc::StrToQ); 255 for any
  uint8_t t = 255;          // "t" as a code entry

  // Throws "替换号码不允许为空" for an empty "t", "不支持替换复式号码" for an "f" or "t" of more
  // than one byte, and the JSON reader's error for an "i" element that is not an integer.
  void Unmarshal(const Json* v);
};

struct Config {
  std::vector<Cc> params;  // "p", applied in order
  bool unique = false;     // "u"
  bool odds = false;       // "o"
  // With odds: entry m − 1 is the position of the m-th match in odds order.
  std::vector<int> oid;
};

// Inside a group every single code passes; the check report is empty and does not pass.
// ExecuteMulti changes the list in place in the request's task.
class Filter : public WholeListStep {
 public:
  explicit Filter(codes::GameId game) : id_(game) {}
  // Reads Config; with "o" the odds "od" of the request (their reader's error, "无效数据" when
  // missing). A match number outside 1 … the game's code length (with "o": the odds' matches)
  // is refused with "无效过滤参数".
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

  const Config& limit() const { return limit_; }

 private:
  Config limit_;
  codes::GameId id_;
};

}  // namespace kelto::filter::sfc::hmth
