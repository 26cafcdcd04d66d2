/*
 * Rewrites single entries of every code in a list and can drop repeats afterwards. BeforeExecute
 * parses the replacements and checks their match numbers, so it must run before ExecuteMulti,
 * which indexes the odds order without a check of its own. The two share limit_, which each
 * BeforeExecute rebuilds from scratch.
 */
#include "filter/sfc/hmth/hmth.h"

#include "codec/sfc/odds/odds.h"
#include "codec/sfc/sfc.h"
#include "codes/code.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc::hmth {

void Cc::Unmarshal(const Json* v) {
  const std::string from = TextOf(Member(v, "f"));
  const std::string to = TextOf(Member(v, "t"));
  if (to.empty()) throw Error("替换号码不允许为空");
  if (from.size() > 1 || to.size() > 1) throw Error("不支持替换复式号码");
  f = from.empty() ? 255 : codec::sfc::StrToQ(from[0]);
  t = codec::sfc::StrToQ(to[0]);
  const Json* i = Member(v, "i");
  id = i ? ToIntArray(*i) : std::vector<int64_t>{};
}

void Filter::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  const Json* p = P();
  limit_ = Config{};
  limit_.unique = IsTrue(Member(p, "u"));
  limit_.odds = IsTrue(Member(p, "o"));
  if (const Json* list = Member(p, "p"); list != nullptr && list->is_array()) {
    for (const Json& e : *list) limit_.params.emplace_back().Unmarshal(&e);
  }
  // The bound is the code length, or with odds the size of oid, which keeps limit_.oid[m - 1] in
  // range later.
  int64_t matches = codes::NewCode(id_)->Len();
  if (limit_.odds) {
    codec::sfc::odds::Spf odds;
    odds.Unmarshal(Odds());
    limit_.oid = odds.IDValue().Index();
    matches = static_cast<int64_t>(limit_.oid.size());
  }
  for (const Cc& c : limit_.params) {
    for (int64_t m : c.id) {
      if (m < 1 || m > matches) throw Error("无效过滤参数");
    }
  }
}

void Filter::ExecuteMulti(codes::FCode& set) {
  if (!limit_.params.empty()) {
    codes::CodeList& list = set.List();
    for (size_t k = 0; k < list.size(); ++k) {
      uint8_t* code = list.MutableData(k);
      const size_t len = list.Len(k);
      for (const Cc& c : limit_.params) {
        for (int64_t m : c.id) {
          const size_t at = limit_.odds ? static_cast<size_t>(limit_.oid[m - 1])
                                        : static_cast<size_t>(m - 1);
          // A position past the end of this code is skipped, not written.
          if (at >= len) continue;
          if (c.f == 255 || code[at] == c.f) code[at] = c.t;
        }
      }
    }
  }
  // Comes last because replacements can make different codes equal: 110… and 310… coincide once
  // match 1 becomes 3.
  if (limit_.unique) set.Unique();
}

}  // namespace kelto::filter::sfc::hmth
