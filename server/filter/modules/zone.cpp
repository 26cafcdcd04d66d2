/*
 * Reads a code as a decimal number and divides it by the zone width to find its zone.
 * BeforeExecute turns the ticked zones into one flag per title, so judging a code is a flag lookup
 * compared with the delete flag. It must succeed first: the clamping to the last zone needs at
 * least one title.
 */
#include "filter/modules/zone.h"

#include <algorithm>

#include "lib/error.h"

namespace kelto::filter::modules {

namespace {

[[noreturn]] void BadSettings() { throw Error("无效参数设置"); }

// Horner's rule in unsigned arithmetic: a code longer than any game's wraps instead of
// overflowing.
uint64_t Decimal(Numbers code) {
  uint64_t n = 0;
  for (uint8_t v : code) n = n * 10 + v;
  return n;
}

int64_t ZoneOf(uint64_t n, int64_t len, int64_t zones) {
  // zones must lie between 1 and len, or the division fails or the width becomes 0. With len 1000
  // and 3 zones the width is 333, so 999 gives zone 3, one past the last; the caller's Clamp puts
  // it in zone 2.
  uint64_t width = static_cast<uint64_t>(len / zones);
  uint64_t z = n / width;
  // The cap keeps a huge quotient from turning negative, which Clamp would move to zone 0.
  return z > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(z);
}

}  // namespace

int64_t FFilterZone::Ds(Numbers code, int64_t zones) const {
  return ZoneOf(Decimal(code), len_, zones);
}

int64_t FFilterZoneQxc::Ds(Numbers code, int64_t zones) const {
  // The minimum keeps first() within a code of fewer than six numbers.
  return ZoneOf(Decimal(code.first(std::min<size_t>(code.size(), 6))), kLen, zones);
}

void ZoneConfig::Unmarshal(const Json* p) {
  if (p == nullptr) return;
  del = ReadDelete(p);
  const Json* z = Member(p, "z");
  if (z == nullptr) BadSettings();
  zone.index = IntOf(Member(z, "i"));
  zone.title = TextOf(Member(z, "t"));
  const Json* v = Member(p, "v");
  if (v == nullptr || !v->is_array()) BadSettings();
  value = ToIntArray(*v);
  const Json* t = Member(p, "t");
  if (t == nullptr || !t->is_array()) BadSettings();
  title = ToStringArray(*t);
}

std::string ZoneConfig::String() const {
  std::string body = zone.title + "|";
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) body += ',';
    int64_t z = value[i];
    body += z >= 0 && static_cast<uint64_t>(z) < title.size() ? title[static_cast<size_t>(z)]
                                                              : std::to_string(z);
  }
  return TextForm(del, body);
}

void FilterZone::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = ZoneConfig();
  limit_.Unmarshal(P());
  RefuseEmptyList();
  if (!limit_.Valid() || limit_.title.empty()) BadSettings();
  if (!f_->Accepts(limit_.zone.index)) BadSettings();
  // The flags are counted by titles, not by the zone number in "z"; a zone ticked twice just sets
  // its flag again.
  limit_.hit.assign(limit_.title.size(), 0);
  for (int64_t z : limit_.value) {
    if (z < 0 || static_cast<uint64_t>(z) >= limit_.hit.size()) BadSettings();
    limit_.hit[static_cast<size_t>(z)] = 1;
  }
}

Json FilterZone::Value(codes::CodeView code) const {
  int64_t z = code.IsFs() ? f_->Fs(code, limit_.zone.index) : f_->Ds(code.B(), limit_.zone.index);
  return limit_.title[Clamp(z)];
}

}  // namespace kelto::filter::modules
