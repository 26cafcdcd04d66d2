#pragma once

// The single-match code sources: win/loss (game 23, play "SF") and win/draw/loss (games 24
// and 19, play "SPF"). A ticket arrives as the bet text of the selection pages in "co"
// ("SPF|001=3/1,002=0|2*1|1"); its code set is on the single-match result codec, made with the
// ticket's pass size N and match keys ID.

#include <mutex>
#include <string>
#include <vector>

#include "filter/module.h"

namespace kelto::filter::dc {

// The pass size and match keys of a ticket.
struct Ticket {
  int n = 0;
  std::vector<std::string> id;
};

// Thread-safe: NewFile reads each request into its own values and then stores its ticket as
// the game's most recent one, N and ID together under the instance's lock; NewCode reads the
// pair under the same lock.
class Filter : public IFilter {
 public:
  // `type` "SF" or "SPF"; `check_sp` makes NewFile check the request's SP table "sp".
  Filter(std::string type, bool check_sp);

  // An empty set on a codec with the most recent ticket's N and ID. A stored set read into it
  // brings back the N and ID it was stored with (the codec's remark), so the most recent
  // ticket only serves a set stored without them.
  codes::FCode NewCode() const override;
  // The code set of the ticket "co". Errors: "无效单场胜负号码" ("SF") or "无效单场胜平负号码"
  // ("SPF") for a missing or empty text; "不支持的号码格式: %s" (the whole text) for a text the
  // bet scanner refuses; "不支持串方式: %d" for a pass size outside 1 … 15; with the SP check
  // "无效SP: %s" (the SP reader's reason, "无效数据" when "sp" is missing) and "无效SP数据"
  // for fewer SP rows than N; the codec's error for the options.
  codes::FCode NewFile(const Json& params) const override;

  // The most recent ticket.
  Ticket Last() const;

 private:
  const std::string type_;
  const bool check_sp_;
  mutable std::mutex mu_;  // guards last_
  mutable Ticket last_;
};

// The ticket of a bet text: the scanner's items and pass. Throws as NewFile does for the text
// (the message for an empty text is the caller's).
struct ScannedTicket {
  Ticket ticket;
  std::string code;  // the options, each item's joined, items joined by "," ("31,0")
};
ScannedTicket ScanTicket(const std::string& text);

}  // namespace kelto::filter::dc
