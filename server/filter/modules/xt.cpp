/*
 * Tests each position of a code against the class picked for it and names the class each position
 * falls in. Odd/even and road choices are answered from tables built at compile time, while
 * big/small is computed because it depends on the position. A choice is an index into both the
 * tables and the titles, so BeforeExecute checks the choices against the titles before a code is
 * judged. The delete flag is applied afterwards, in Keep and KeepFs.
 */
#include "filter/modules/xt.h"

#include <algorithm>
#include <array>

#include "features/qxc/count.h"
#include "lib/error.h"

namespace kelto::filter::modules {

using features::qxc::IsBigAt;

namespace {

// t[choice][v] of a fail table: whether value v fails the choice. Choices 0 and beyond the table
// require nothing.
using FailTable = std::array<std::array<bool, 256>, 4>;

// Values from 100 up are neither odd nor even.
constexpr bool Odd(int v) { return v < 100 && v % 2 == 1; }
constexpr bool Even(int v) { return v < 100 && v % 2 == 0; }

constexpr FailTable MakeRoadFails() {
  FailTable t{};
  for (int c = 1; c <= 3; ++c) {
    // Choice c stands for remainder c - 1: under choice 2, 7 passes (7 % 3 = 1) and 8 fails (8 % 3
    // = 2). Values from 100 up fail all three roads.
    for (int v = 0; v < 256; ++v) t[c][v] = v >= 100 || v % 3 != c - 1;
  }
  return t;
}

constexpr FailTable MakeOddEvenFails() {
  FailTable t{};
  for (int v = 0; v < 256; ++v) {
    t[1][v] = Even(v);
    t[2][v] = Odd(v);
  }
  return t;
}

constexpr FailTable kRoadFails = MakeRoadFails();
constexpr FailTable kOddEvenFails = MakeOddEvenFails();

bool Fails(const FailTable& t, int64_t choice, uint8_t v) {
  // The cast turns a negative choice into a huge number, so one comparison covers both ends of the
  // table. Row 0 stays all false from the initialisation, which makes choice 0 accept any value.
  return static_cast<uint64_t>(choice) < t.size() && t[static_cast<size_t>(choice)][v];
}

bool MeetsAll(const FailTable& t, Numbers code, std::span<const int64_t> choices) {
  // Only positions present in both lists are tested; surplus choices are ignored and surplus
  // numbers are unrestricted.
  size_t n = std::min(code.size(), choices.size());
  for (size_t i = 0; i < n; ++i) {
    if (Fails(t, choices[i], code[i])) return false;
  }
  return true;
}

std::string Title(std::span<const std::string> titles, size_t i) {
  return i < titles.size() ? titles[i] : std::string();
}

}  // namespace

bool FCount012LXt::Ds(Numbers code, std::span<const int64_t> choices) const {
  return MeetsAll(kRoadFails, code, choices);
}

std::vector<std::string> FCount012LXt::DsValue(Numbers code,
                                               std::span<const std::string> titles) const {
  std::vector<std::string> names;
  // Title 0 is the "any" entry, hence the + 1: 14 has remainder 2 and takes title 3. A value from
  // 100 up adds an empty name, so the names stay aligned with the positions.
  for (uint8_t v : code) names.push_back(v < 100 ? Title(titles, v % 3 + 1) : std::string());
  return names;
}

bool FCountJoXt::Ds(Numbers code, std::span<const int64_t> choices) const {
  return MeetsAll(kOddEvenFails, code, choices);
}

std::vector<std::string> FCountJoXt::DsValue(Numbers code,
                                             std::span<const std::string> titles) const {
  std::vector<std::string> names;
  for (uint8_t v : code) {
    names.push_back(Odd(v) ? Title(titles, 1) : Even(v) ? Title(titles, 2) : std::string());
  }
  return names;
}

bool FCountDxXt::Ds(Numbers code, std::span<const int64_t> choices) const {
  size_t n = std::min(code.size(), choices.size());
  for (size_t i = 0; i < n; ++i) {
    // The index matters: 6 is big in the first position but not in the seventh, where big starts
    // at 7.
    bool big = IsBigAt(i, code[i]);
    if ((choices[i] == 1 && !big) || (choices[i] == 2 && big)) return false;
  }
  return true;
}

std::vector<std::string> FCountDxXt::DsValue(Numbers code,
                                             std::span<const std::string> titles) const {
  std::vector<std::string> names;
  for (size_t i = 0; i < code.size(); ++i)
    names.push_back(Title(titles, IsBigAt(i, code[i]) ? 1 : 2));
  return names;
}

void Xt::Unmarshal(const Json* p) {
  // Without parameters the choices stay empty, and the length check in BeforeExecute then refuses
  // the node.
  if (p == nullptr) return;
  del = ReadDelete(p);
  if (const Json* v = Member(p, "v")) value = ToIntArray(*v);
}

std::string Xt::String() const {
  std::string body;
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) body += ',';
    int64_t c = value[i];
    // A choice without a title is written as its number instead of being dropped.
    body += c >= 0 && static_cast<uint64_t>(c) < title.size() ? title[static_cast<size_t>(c)]
                                                              : std::to_string(c);
  }
  return TextForm(del, body);
}

void FilterXt::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  // Starting from a fresh record keeps choices of an earlier binding from surviving.
  limit_ = Xt();
  limit_.Unmarshal(P());
  limit_.title = title_;
  // Extra choices are accepted, but the loop below still checks them: for seven positions, an
  // eighth choice must name a class too.
  if (limit_.value.size() < positions_) throw Error("无效参数设置");
  for (int64_t c : limit_.value) {
    if (c < 0 || static_cast<uint64_t>(c) >= title_.size()) throw Error("无效参数设置");
  }
}

Json FilterXt::Value(codes::CodeView code) const {
  std::vector<std::string> names = f_->DsValue(code.B(), title_);
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    out += names[i];
  }
  return out;
}

}  // namespace kelto::filter::modules
