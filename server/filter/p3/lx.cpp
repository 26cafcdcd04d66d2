/*
 * Decides whether a 3-digit code belongs to one of the chosen number types of a group. The type
 * tests run once over all 1000 codes and leave a bit mask per group and code. BeforeExecute
 * validates the parameters and folds the chosen types into a mask of the same layout, so judging a
 * code takes one lookup and one bitwise and. It must run first, because the later methods index by
 * group_ without checking it.
 */
#include "filter/p3/lx.h"

#include <array>

#include "lib/error.h"

namespace kelto::filter::p3 {

using features::p3::IsABB, features::p3::IsABA, features::p3::IsBBA, features::p3::IsAAA,
    features::p3::IsABC, features::p3::IsSeq3, features::p3::IsSeq3Not, features::p3::IsSeq2Z3,
    features::p3::IsSeq01, features::p3::IsSeq02, features::p3::IsSeq12, features::p3::IsSeqN,
    features::p3::IsSx, features::p3::IsJx, features::p3::IsTx, features::p3::IsAx,
    features::p3::IsBz, features::p3::IsOther, features::p3::IsZu3, features::p3::IsZu6,
    features::p3::Index;

namespace {

[[noreturn]] void BadSettings() { throw Error("无效参数设置"); }

constexpr size_t kCodes = 1000;

bool Straight(Numbers c) { return c.size() >= 3 && c[0] <= 9 && c[1] <= 9 && c[2] <= 9; }

// The type bits of every straight code for each group.
struct Tables {
  // Indexed as bits[group][code], with bit t for test t; 16 bits suffice because the largest group
  // has seven tests.
  std::vector<std::array<uint16_t, kCodes>> bits;
  explicit Tables(const CodeLx& lx) : bits(lx.F.size()) {
    for (size_t n = 0; n < kCodes; ++n) {
      // Splits n into its digits, hundreds first: 115 gives 1, 1, 5.
      const uint8_t d[3] = {static_cast<uint8_t>(n / 100), static_cast<uint8_t>(n / 10 % 10),
                            static_cast<uint8_t>(n % 10)};
      for (size_t g = 0; g < lx.F.size(); ++g) {
        uint16_t b = 0;
        for (size_t t = 0; t < lx.F[g].size(); ++t) {
          if (lx.F[g][t](Numbers(d, 3))) b |= static_cast<uint16_t>(1u << t);
        }
        bits[g][n] = b;
      }
    }
  }
};

const Tables& StandardTables() {
  // Built on first use and then shared by all filters; the temporary CodeLx is needed only during
  // construction.
  static const Tables t(CodeLx::Standard());
  return t;
}

}  // namespace

CodeLx CodeLx::Standard() {
  // The position of a test is its type index in "v" and its bit number, so reordering changes what
  // existing parameters select.
  return CodeLx{{{IsABB, IsABA, IsBBA, IsAAA, IsABC},
                 {IsSeq3, IsSeq3Not, IsSeq2Z3, IsSeq01, IsSeq02, IsSeq12, IsSeqN},
                 {IsSx, IsJx, IsTx, IsAx, IsBz, IsOther},
                 {IsZu3, IsZu6}}};
}

bool CodeLx::Ds(Numbers code, size_t group, const std::vector<int64_t>& values) const {
  for (int64_t v : values) {
    if (F[group][static_cast<size_t>(v)](code)) return true;
  }
  return false;
}

std::pair<int64_t, bool> CodeLx::DsValue(Numbers code, size_t group) const {
  for (size_t t = 0; t < F[group].size(); ++t) {
    if (F[group][t](code)) return {static_cast<int64_t>(t), true};
  }
  return {-1, false};
}

void LxConfig::Unmarshal(const Json* p) {
  // Leaves value empty, which BeforeExecute then rejects.
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  const Json* z = Member(p, "z");
  if (z == nullptr) BadSettings();
  const Json* i = Member(z, "i");
  // A missing or non-integer "i" selects group 0.
  zone.index = i != nullptr && i->is_number_integer() ? i->get<int64_t>() : 0;
  zone.title = TextOf(Member(z, "t"));
  const Json* v = Member(p, "v");
  if (v == nullptr || !v->is_array()) BadSettings();
  value = ToIntArray(*v);
  const Json* t = Member(p, "t");
  if (t == nullptr || !t->is_array()) BadSettings();
  title = ToStringArray(*t);
}

std::string LxConfig::String() const {
  std::string body = zone.title + "|";
  bool first = true;
  for (int64_t v : value) {
    // Titles are looked up by type index, not by position in value; an index without a title is
    // left out of the text.
    if (v < 0 || static_cast<uint64_t>(v) >= title.size()) continue;
    if (!first) body += ',';
    body += title[static_cast<size_t>(v)];
    first = false;
  }
  return TextForm(del, body);
}

void FilterCodeLx::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = LxConfig();
  limit_.Unmarshal(P());
  // Must precede the loop below, which uses the group to index F_.F.
  if (limit_.zone.index < 0 || static_cast<uint64_t>(limit_.zone.index) >= F_.F.size()) {
    BadSettings();
  }
  group_ = static_cast<size_t>(limit_.zone.index);
  if (limit_.value.empty()) throw Error("号码类型为空");
  chosen_ = 0;
  for (int64_t v : limit_.value) {
    if (v < 0 || static_cast<uint64_t>(v) >= F_.F[group_].size()) BadSettings();
    // Types 0 and 2 give 1 | 4 = 5; a repeated type changes nothing.
    chosen_ |= static_cast<uint16_t>(1u << v);
  }
}

uint16_t FilterCodeLx::TypeBits(Numbers code) const {
  // A malformed code has no type, so Keep passes it only when del is set.
  if (!Straight(code)) return 0;
  // Relies on Index numbering codes as Tables does, 100a + 10b + c.
  return StandardTables().bits[group_][static_cast<size_t>(Index(code))];
}

bool FilterCodeLx::Execute(codes::CodeView code) {
  return code.IsFs() ? ExecuteFs(code) : Keep(code.B());
}

void FilterCodeLx::Select(const Batch& batch, Selection& sel) {
  // Applies the same rule as Keep, but picks the group's table once for the whole batch.
  const auto& bits = StandardTables().bits[group_];
  const uint16_t chosen = chosen_;
  const bool del = limit_.del;
  Narrow(batch, sel, [&](Numbers b) {
    const uint16_t t = Straight(b) ? bits[static_cast<size_t>(Index(b))] : 0;
    return ((t & chosen) != 0) != del;
  });
}

DebugResult FilterCodeLx::Debug(codes::CodeView code) {
  const bool pass = Execute(code);
  Json o = CheckNode(Args(), Json(), limit_.String());
  // Removes the key so that it stays absent unless a title is found below.
  o.erase("v");
  if (!code.IsFs() && Straight(code.B())) {
    // Reports the first type that holds in the group, whether or not it was chosen.
    const auto [k, found] = F_.DsValue(code.B(), group_);
    if (found && static_cast<uint64_t>(k) < limit_.title.size()) {
      o["v"] = limit_.title[static_cast<size_t>(k)];
    }
  }
  return {std::move(o), pass};
}

}  // namespace kelto::filter::p3
