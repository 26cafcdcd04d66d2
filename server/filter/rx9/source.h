#pragma once

// The any-9 pool code source (game 17): the ticket of the request key "co" becomes a code set
// on the any-9 codec, after a check of the request's odds "od".

#include "filter/module.h"

namespace kelto::filter::rx9 {

// Keeps no request data (the odds are read into a local table): safe for concurrent use.
class Filter : public IFilter {
 public:
  codes::FCode NewCode() const override;
  // In order: modules::GetJsonCode of "co" (its error first); the odds "od", which fail the source
  // with "无效赔率数据" only when they are readable and not of 14 matches (missing, empty or
  // unreadable odds are left to the odds conditions); then the ticket, the codec's error
  // ("无效足彩9场号码: %s") unchanged.
  codes::FCode NewFile(const Json& params) const override;
};

}  // namespace kelto::filter::rx9
