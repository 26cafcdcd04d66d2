#include "filter/rx9/source.h"

#include "codec/rx9/rx9.h"
#include "codec/sfc/odds/odds.h"
#include "filter/modules/json_code.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::rx9 {

namespace {

constexpr size_t kMatches = 14;

// Throws "无效赔率数据" for odds that read and hold another number of matches than 14.
void CheckOdds(const Json* od) {
  codec::sfc::odds::Spf odds;
  try {
    odds.Unmarshal(od);
  } catch (const Error&) {
    return;  // the odds conditions report their own errors
  }
  if (odds.size() != kMatches) throw Error("无效赔率数据");
}

}  // namespace

codes::FCode Filter::NewCode() const { return codec::rx9::NewFCode(); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  CheckOdds(Member(params, "od"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

}  // namespace kelto::filter::rx9
