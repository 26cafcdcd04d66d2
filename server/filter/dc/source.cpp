/*
 * Turns a bet text into a code set. ScanTicket splits the text into the ticket, that is pass size
 * and match keys, and a string of options. NewFile checks the SP table if asked to, builds a codec
 * from this ticket, adds the options and then stores the ticket as the most recent one, which
 * NewCode copies for its empty sets.
 */
#include "filter/dc/source.h"

#include <fmt/format.h>

#include "codec/dc/spf/spf.h"
#include "codec/jc/jc.h"
#include "codec/sfc/odds/odds.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::dc {

namespace {

constexpr int kMaxPass = 15;

codes::FCode NewSet(const std::string& type, const Ticket& t) {
  return codes::FCode(codec::dc::spf::New(type, t.n, t.id));
}

}  // namespace

ScannedTicket ScanTicket(const std::string& text) {
  codec::jc::Code bet;
  try {
    codec::jc::Scanner(bet, text);
  } catch (const Error&) {
    throw Error("不支持的号码格式: " + text);
  }
  if (bet.pass.x < 1 || bet.pass.x > kMaxPass) {
    throw Error(fmt::format("不支持串方式: {}", bet.pass.x));
  }
  ScannedTicket s;
  // The range check above makes this narrowing to int lossless.
  s.ticket.n = static_cast<int>(bet.pass.x);
  s.ticket.id.reserve(bet.items.size());
  for (const codec::jc::Item& item : bet.items) s.ticket.id.push_back(item.key);
  // A match with several options is one group in parentheses, so a ticket of one match is not
  // read as one match per option.
  for (const codec::jc::Item& item : bet.items) {
    // "001=3/1,002=0" becomes "(31),0".
    if (!s.code.empty()) s.code += ',';
    if (item.code.size() > 1) s.code += '(';
    for (const std::string& option : item.code) s.code += option;
    if (item.code.size() > 1) s.code += ')';
  }
  return s;
}

Filter::Filter(std::string type, bool check_sp) : type_(std::move(type)), check_sp_(check_sp) {}

Ticket Filter::Last() const {
  std::lock_guard lock(mu_);
  return last_;
}

codes::FCode Filter::NewCode() const { return NewSet(type_, Last()); }

codes::FCode Filter::NewFile(const Json& params) const {
  const std::string text = TextOf(Member(params, "co"));
  if (text.empty()) throw Error(type_ == "SF" ? "无效单场胜负号码" : "无效单场胜平负号码");
  ScannedTicket s = ScanTicket(text);
  if (check_sp_) {
    codec::sfc::odds::Spf sp;  // the request's own
    try {
      sp.Unmarshal(Member(params, "sp"));
    } catch (const Error& e) {
      throw Error(std::string("无效SP: ") + e.what());
    }
    // Compared with the pass size, not the number of matches: three matches played 2*1 need two
    // rows here.
    if (sp.size() < static_cast<size_t>(s.ticket.n)) throw Error("无效SP数据");
  }
  codes::FCode set = NewSet(type_, s.ticket);
  set.AddStr(s.code);
  // Reached after the codec has accepted the options, so a refused request leaves the previous
  // ticket in place. The set already has its codec, so the ticket can be moved away.
  std::lock_guard lock(mu_);
  last_ = std::move(s.ticket);
  return set;
}

}  // namespace kelto::filter::dc
