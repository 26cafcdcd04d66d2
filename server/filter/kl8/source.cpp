/*
 * Turns the ticket of a request into a keno set of one code, counting its single bets by formula
 * instead of expanding them, and refuses it by a cap taken from the memory available at that call.
 */
#include "filter/kl8/source.h"

#include <fmt/format.h>

#include "codec/kl8/kl8.h"
#include "codes/comb.h"
#include "filter/modules/json_code.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto::filter::kl8 {

codes::FCode Filter::NewCode() const { return codec::kl8::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  codes::FCode set = NewCode();
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  set.AddStr(text);
  const int64_t cap = codes::BetCap(memory_->Available());
  const codes::CodeView code = set[0];
  const mpz_class bets =
      code.Style() == 0 ? mpz_class(1) : codes::CountBig(code.Len(), code.Style());
  // A count equal to the cap is refused as well.
  if (bets >= cap) {
    throw Error(fmt::format("请减少选号个数，最大支持过滤总注数为{}", GroupThousands(cap)));
  }
  return set;
}

}  // namespace kelto::filter::kl8
