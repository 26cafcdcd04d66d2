#include "filter/p3/lx.h"

#include <algorithm>

#include "lib/error.h"

namespace kelto::filter::p3 {

namespace {

[[noreturn]] void BadSettings() { throw Error("无效参数设置"); }

bool Neighbours(int x, int y) {
  const int d = x > y ? x - y : y - x;
  return d == 1 || d == 9;
}

// The three digits sorted ascending, in a stack copy.
std::array<uint8_t, 3> Sorted(Numbers c) {
  std::array<uint8_t, 3> s = {c[0], c[1], c[2]};
  if (s[0] > s[1]) std::swap(s[0], s[1]);
  if (s[1] > s[2]) std::swap(s[1], s[2]);
  if (s[0] > s[1]) std::swap(s[0], s[1]);
  return s;
}

bool AllDiffer(Numbers c) { return c[0] != c[1] && c[1] != c[2] && c[0] != c[2]; }

bool TwoSeq(Numbers c, int x, int y) { return Neighbours(c[x], c[y]) && !IsSeq(c) && AllDiffer(c); }

constexpr size_t kCodes = 1000;

bool Straight(Numbers c) { return c.size() >= 3 && c[0] <= 9 && c[1] <= 9 && c[2] <= 9; }

// The type bits of every straight code for each group.
struct Tables {
  std::vector<std::array<uint16_t, kCodes>> bits;
  explicit Tables(const CodeLx& lx) : bits(lx.F.size()) {
    for (size_t n = 0; n < kCodes; ++n) {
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
  static const Tables t(CodeLx::Standard());
  return t;
}

}  // namespace

bool IsABB(Numbers c) { return c[0] != c[1] && c[1] == c[2]; }
bool IsABA(Numbers c) { return c[0] != c[1] && c[0] == c[2]; }
bool IsBBA(Numbers c) { return c[0] == c[1] && c[1] != c[2]; }
bool IsAAA(Numbers c) { return c[0] == c[1] && c[1] == c[2]; }
bool IsABC(Numbers c) { return AllDiffer(c); }

bool IsSeq(Numbers c) {
  const auto s = Sorted(c);
  if (s[1] == s[0] + 1 && s[2] == s[1] + 1) return true;
  return s[0] == 0 && s[2] == 9 && (s[1] == 8 || s[1] == 1);
}

bool IsSeq2(Numbers c) {
  return (Neighbours(c[0], c[1]) || Neighbours(c[0], c[2]) || Neighbours(c[1], c[2])) && !IsSeq(c);
}

bool IsSeq3(Numbers c) {
  const int a = c[0], b = c[1], d = c[2];
  if ((b == a + 1 && d == b + 1) || (b == a - 1 && d == b - 1)) return true;
  const int n = a * 100 + b * 10 + d;
  return n == 890 || n == 901 || n == 98 || n == 109;
}

bool IsSeq3Not(Numbers c) { return IsSeq(c) && !IsSeq3(c); }

bool IsSeq2Z3(Numbers c) {
  const int equal = (c[0] == c[1]) + (c[1] == c[2]) + (c[0] == c[2]);
  return equal == 1 && IsSeq2(c);
}

bool IsSeq01(Numbers c) { return TwoSeq(c, 0, 1); }
bool IsSeq02(Numbers c) { return TwoSeq(c, 0, 2); }
bool IsSeq12(Numbers c) { return TwoSeq(c, 1, 2); }

bool IsSeqN(Numbers c) {
  return !Neighbours(c[0], c[1]) && !Neighbours(c[0], c[2]) && !Neighbours(c[1], c[2]);
}

bool IsSx(Numbers c) { return c[0] < c[1] && c[1] < c[2]; }
bool IsJx(Numbers c) { return c[0] > c[1] && c[1] > c[2]; }
bool IsTx(Numbers c) { return c[0] < c[1] && c[2] < c[1]; }
bool IsAx(Numbers c) { return c[1] < c[0] && c[1] < c[2]; }
bool IsBz(Numbers c) { return IsAAA(c); }
bool IsOther(Numbers c) { return !IsSx(c) && !IsJx(c) && !IsTx(c) && !IsAx(c) && !IsBz(c); }

bool IsZu3(Numbers c) { return (c[0] == c[1] && c[1] < c[2]) || (c[0] < c[1] && c[1] == c[2]); }
bool IsZu6(Numbers c) { return IsSx(c); }

int64_t JbLx(Numbers c) {
  if (IsABB(c)) return 0;
  if (IsABA(c)) return 1;
  if (IsBBA(c)) return 2;
  if (IsAAA(c)) return 3;
  return 4;
}

int64_t LhLx(Numbers c) {
  static constexpr LxTest kTests[] = {IsSeq3, IsSeq3Not, IsSeq2Z3, IsSeq01, IsSeq02, IsSeq12};
  for (int64_t i = 0; i < 6; ++i) {
    if (kTests[i](c)) return i;
  }
  return 6;
}

int64_t OtLx(Numbers c) {
  if (IsSx(c)) return 0;
  if (IsJx(c)) return 1;
  if (IsTx(c)) return 2;
  if (IsAx(c)) return 3;
  if (IsBz(c)) return 4;
  return 5;
}

int64_t Index(Numbers c) { return 100 * c[0] + 10 * c[1] + c[2]; }

std::string SeqText(Numbers c) {
  const auto s = Sorted(c);
  std::string text;
  if (s[1] == s[0] + 1) {
    text += static_cast<char>('0' + s[0]);
    text += static_cast<char>('0' + s[1]);
  }
  if (s[2] == s[1] + 1) {
    if (text.empty()) text += static_cast<char>('0' + s[1]);
    text += static_cast<char>('0' + s[2]);
  }
  return text;
}

CodeLx CodeLx::Standard() {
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
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  const Json* z = Member(p, "z");
  if (z == nullptr) BadSettings();
  const Json* i = Member(z, "i");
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
  if (limit_.zone.index < 0 || static_cast<uint64_t>(limit_.zone.index) >= F_.F.size()) {
    BadSettings();
  }
  group_ = static_cast<size_t>(limit_.zone.index);
  if (limit_.value.empty()) throw Error("号码类型为空");
  chosen_ = 0;
  for (int64_t v : limit_.value) {
    if (v < 0 || static_cast<uint64_t>(v) >= F_.F[group_].size()) BadSettings();
    chosen_ |= static_cast<uint16_t>(1u << v);
  }
}

uint16_t FilterCodeLx::TypeBits(Numbers code) const {
  if (!Straight(code)) return 0;
  return StandardTables().bits[group_][static_cast<size_t>(Index(code))];
}

bool FilterCodeLx::Execute(codes::CodeView code) {
  return code.IsFs() ? ExecuteFs(code) : Keep(code.B());
}

void FilterCodeLx::Select(const Batch& batch, Selection& sel) {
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
  o.erase("v");
  if (!code.IsFs() && Straight(code.B())) {
    const auto [k, found] = F_.DsValue(code.B(), group_);
    if (found && static_cast<uint64_t>(k) < limit_.title.size()) {
      o["v"] = limit_.title[static_cast<size_t>(k)];
    }
  }
  return {std::move(o), pass};
}

}  // namespace kelto::filter::p3
