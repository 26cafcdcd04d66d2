/*
 * Turns outcome texts and whole tickets into byte codes, and codes back into ticket texts. A
 * single holds decimal results, a compound holds bitmasks in which bit k stands for result k; the
 * number of unpicked matches and any match with several results decide between them. NewFs hands
 * tickets to NewDc, which places each item through the key map mid_, while AppendString goes the
 * other way through ids_. Index keeps the two in step, so it has to run after each change of ids_.
 * Hits and changes of form are left to the sfc functions.
 */
#include "codec/dc/spf/spf.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>

#include "codec/base.h"
#include "codec/jc/jc.h"
#include "codec/sfc/sfc.h"
#include "lib/error.h"
#include "lib/json.h"

namespace kelto::codec::dc::spf {

namespace {

constexpr std::string_view kInvalid = "无效胜平负号码";

// 15 − N "#" or more leave a single; fewer make a compound.
bool Compound(int not_picked, int n) { return not_picked < 15 - n; }

// Leaves the code both in bitmask form and flagged as a compound. "31#0" becomes {8, 2, 0, 1}:
// result 3 is bit 3, and "#" has no bit set.
void MakeCompound(codes::ByteBuffer& code) {
  sfc::ToBin(code);
  code.SetFs();
}

// Decimal byte of an option's first character in a ticket.
uint8_t DecOfOption(char c) {
  switch (c) {
    case '#':
      return sfc::kNotPlayed;
    case '0':
    case '1':
    case '2':
    case '3':
      return static_cast<uint8_t>(c - '0');
    default:
      return sfc::kAnyOutcome;
  }
}

const char* DecText(uint8_t b) {
  switch (b) {
    case 0:
      return "0";
    case 1:
      return "1";
    case 2:
      return "2";
    case 3:
      return "3";
    case 254:
      return "#";
    case 255:
      return "*";
    default:
      return "";
  }
}

// Indexed by the mask itself: 10 is binary 1010, bits 1 and 3, hence "1/3".
constexpr std::array<const char*, 16> kBinText = {"#",   "0",     "1",     "0/1",    "2",   "0/2",
                                                  "1/2", "0/1/2", "3",     "0/3",    "1/3", "0/1/3",
                                                  "2/3", "0/2/3", "1/2/3", "0/1/2/3"};

const char* BinText(uint8_t b) {
  if (b < kBinText.size()) return kBinText[b];
  return b == 255 ? "*" : "";
}

}  // namespace

Codec::Codec(std::string type, int n, std::vector<std::string> ids)
    : ids_(std::move(ids)), n_(n), type_(std::move(type)) {
  Index();
}

void Codec::Index() {
  mid_.clear();
  // When a key occurs twice, its last position wins.
  for (size_t i = 0; i < ids_.size(); ++i) mid_[ids_[i]] = i;
}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const { return sfc::BinHit(a, b); }

int Codec::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const {
  return sfc::BinHitBy(a, b, mask);
}

int64_t Codec::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  // The elementary symmetric sum of degree N of the outcome counts.
  std::array<int64_t, codes::ByteBuffer::kMaxLen> sizes;
  for (size_t i = 0; i < code.Len(); ++i) {
    uint8_t b = code[i];
    // An unplayed match has size 0, which cancels each product it takes part in. For {10, 1, 8, 2}
    // with N = 3 the sizes are 2, 1, 1, 1 and the sum is 2 + 2 + 2 + 1 = 7.
    sizes[i] = b == 0 ? 0 : b < 16 ? std::popcount(b) : 1;
  }
  return SymmetricSum(std::span<const int64_t>(sizes.data(), code.Len()), n_);
}

std::string Codec::GetRemark() const {
  Json j;
  j["i"] = ids_;
  j["n"] = n_;
  j["l"] = co_len_;
  j["t"] = type_;
  return DumpJson(j);
}

void Codec::SetRemark(std::string_view bytes) {
  std::string failure;
  try {
    Json j = ParseJson(bytes);
    // A setting absent from the JSON keeps its value. They are applied one by one, so a failure at
    // "n" leaves the new keys in place, and the error text is held back until Index has matched
    // the map to them.
    if (j.contains("i")) ids_ = j.at("i").get<std::vector<std::string>>();
    if (j.contains("n")) n_ = j.at("n").get<int>();
    if (j.contains("l")) co_len_ = j.at("l").get<int>();
    if (j.contains("t")) type_ = j.at("t").get<std::string>();
  } catch (const Json::exception& e) {
    failure = JsonErrorText(e);
  } catch (const Error& e) {  // nested too deep
    failure = e.what();
  }
  Index();
  if (!failure.empty()) throw Error(failure);
}

uint64_t Codec::Hash(std::span<const uint8_t> bytes) const {
  uint64_t h = 0;
  for (size_t i = 0; i < std::min<size_t>(bytes.size(), 15); ++i) {
    // Results and masks up to 15 fill one hex digit each, the first match lowest: {3, 1, 0, 2}
    // gives 0x2013. The fifteenth byte is shifted by 56, the last shift at which a whole byte
    // still fits in 64 bits.
    h |= static_cast<uint64_t>(bytes[i]) << (4 * i);
  }
  return h;
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  // A negative N is raised to 0 before the cast, which would otherwise turn it into a huge size.
  // The upper limit is checked before the length is narrowed to a byte below.
  if (!sfc::Is310Code(text) || text.size() < static_cast<size_t>(std::max(n_, 0)) ||
      text.size() > codes::ByteBuffer::kMaxLen) {
    sfc::Invalid(kInvalid, text);
  }
  co_len_ = static_cast<int>(text.size());
  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) code[i] = sfc::StrToQ(text[i]);
  int not_picked = static_cast<int>(std::count(text.begin(), text.end(), '#'));
  // For N = 4 the limit is 11: eleven "#" keep the decimal single, ten make a compound.
  if (Compound(not_picked, n_)) MakeCompound(code);
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  if (text.find('|') != std::string_view::npos) return NewDc(text);
  sfc::GroupTexts split = sfc::Kh2Dh(text);
  int groups = static_cast<int>(split.groups.size());
  if (groups < n_ || split.groups.size() > codes::ByteBuffer::kMaxLen) sfc::Invalid(kInvalid, text);
  co_len_ = groups;
  int not_picked = 0;
  for (const std::string& g : split.groups) not_picked += sfc::StrToFsB(g) == 0;
  // The number of groups that may stay unpicked while N picked ones remain. "3,1,#,0" with N = 3
  // has one free and one unpicked group, so it is a single. "31,0,3" has none of either, and only
  // its group of two results makes it a compound.
  int free = groups - n_;
  auto len = static_cast<uint8_t>(groups);
  if (not_picked < free || (split.compound && not_picked == free)) {
    codes::ByteBuffer code = codes::GetFsBuffer(len);
    for (size_t i = 0; i < split.groups.size(); ++i) code[i] = sfc::StrToFsB(split.groups[i]);
    return code;
  }
  // Fewer than N picked matches with several outcomes at one: neither a compound nor a single.
  if (split.compound) sfc::Invalid(kInvalid, text);
  codes::ByteBuffer code = codes::GetBuffer(len);
  for (size_t i = 0; i < split.groups.size(); ++i) {
    const std::string& g = split.groups[i];
    // An empty group has no first character to read, so it is stored as not played.
    code[i] = g.empty() ? sfc::kNotPlayed : sfc::StrToQ(g[0]);
  }
  return code;
}

codes::ByteBuffer Codec::NewDc(std::string_view text) const {
  jc::Code ticket;
  ticket.Unmarshal(text);
  if (jc::TypeOf(type_) != ticket.type) {
    throw Error(fmt::format("无效玩法:{}", jc::TypeName(ticket.type)));
  }
  if (ticket.pass.x != n_) throw Error(fmt::format("场次个数不符:{}", text));
  // N becomes the buffer length below, so it must fit before the cast to a byte.
  if (n_ < 1 || n_ > static_cast<int>(codes::ByteBuffer::kMaxLen)) {
    sfc::Invalid(kInvalid, text);
  }
  std::vector<size_t> at;
  at.reserve(ticket.items.size());
  bool several = false;
  // All keys are resolved before the code is built. The code has N bytes, so a known key at
  // position N or later is refused as well.
  for (const jc::Item& item : ticket.items) {
    auto it = mid_.find(item.key);
    if (it == mid_.end() || it->second >= static_cast<size_t>(n_)) {
      throw Error(fmt::format("无效场次编号:{}", item.key));
    }
    at.push_back(it->second);
    several = several || item.code.size() > 1;
  }
  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(n_));
  if (several) {
    for (size_t i = 0; i < ticket.items.size(); ++i) {
      uint8_t mask = 0;
      // Options are joined by OR, so their order in the ticket is lost: "3/1" and "1/3" both give
      // 8 | 2 = 10.
      for (const std::string& option : ticket.items[i].code) mask |= sfc::StrToFsB(option);
      code[at[i]] = mask;
    }
    code.SetFs();
  } else {
    for (size_t i = 0; i < ticket.items.size(); ++i) {
      const std::vector<std::string>& options = ticket.items[i].code;
      if (options.empty() || options[0].empty()) sfc::Invalid(kInvalid, text);
      code[at[i]] = DecOfOption(options[0][0]);
    }
    int not_picked =
        static_cast<int>(std::count(code.data(), code.data() + code.Len(), sfc::kNotPlayed));
    // The limit of 15 is the same as for outcome texts although the code has only N bytes. With N
    // = 2 no ticket reaches 13 unpicked matches, so {1, 3} is turned into {2, 8}.
    if (Compound(not_picked, n_)) MakeCompound(code);
  }
  // The multiple is kept in one byte: 300 is stored as 255.
  code.SetMul(static_cast<uint8_t>(std::clamp<int64_t>(ticket.multiple, 0, 255)));
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  codes::CombRx(sfc::ToDynByteArray(code), n_, out);
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (ids_.empty()) return;
  out += type_;
  out += '|';
  bool first = true;
  // Positions beyond the keys have no name to print, and the bound keeps ids_[i] in range.
  size_t len = std::min<size_t>(code.Len(), ids_.size());
  for (size_t i = 0; i < len; ++i) {
    uint8_t b = code[i];
    // The mark for "not played" depends on the form, 0 as a bitmask and kNotPlayed as a decimal,
    // where 0 is a real result. A match open to any outcome (255) is left out too.
    if (code.IsBin() ? (b == 0 || b == 255) : (b == sfc::kNotPlayed || b == 255)) continue;
    if (!first) out += ',';
    first = false;
    out += ids_[i];
    out += '=';
    out += code.IsBin() ? BinText(b) : DecText(b);
  }
  // The pass shows N, not the number of items printed, so the two can differ. A multiple of 0 is
  // printed as 1.
  out += fmt::format("|{}*1|{}", n_, code.Mul() == 0 ? 1 : code.Mul());
}

void Codec::ToBin(codes::ByteBuffer& code) const { sfc::ToBin(code); }

void Codec::ToDec(codes::ByteBuffer& code) const { sfc::ToDec(code); }

std::shared_ptr<Codec> New(std::string type, int n, std::vector<std::string> ids) {
  return std::make_shared<Codec>(std::move(type), n, std::move(ids));
}

}  // namespace kelto::codec::dc::spf
