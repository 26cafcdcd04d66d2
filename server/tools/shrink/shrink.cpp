#include "tools/shrink/shrink.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <algorithm>
#include <bitset>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <span>

#include "codec/dlt/dlt.h"
#include "codec/kl8/kl8.h"
#include "codec/ssq/ssq.h"
#include "codes/fcode.h"
#include "db/cache.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/id.h"
#include "lot/msgpack.h"
#include "oid/object_id.h"
#include "tools/request.h"
#include "workbench/bucket.h"
#include "workbench/factory.h"

namespace kelto::tools::shrink {
namespace {

constexpr const char* kUnsupported = "暂不支持";
constexpr const char* kNoTable = "旋转矩阵数据缺失";
constexpr const char* kBadTable = "缩水表数据有误";
constexpr const char* kNoTicket = "原复式空白";

Hit HitMember(const Json& body, std::string_view record) {
  const Json& h = ObjectMember(body, "h", record, "Range");
  return Hit{IntMember(h, "n", "Range"), IntMember(h, "x", "Range")};
}

// The document as rows of positions; nullopt when it is not an array of byte strings.
std::optional<Table> DecodeTable(std::string_view bytes) {
  msgpack::object_handle handle;
  try {
    handle = lot::UnpackOne(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const msgpack::object& doc = handle.get();
  if (doc.type != msgpack::type::ARRAY) return std::nullopt;
  Table rows;
  rows.reserve(doc.via.array.size);
  for (const msgpack::object& e : std::span(doc.via.array.ptr, doc.via.array.size)) {
    const char* data = nullptr;
    uint32_t size = 0;
    if (e.type == msgpack::type::BIN) {
      data = e.via.bin.ptr;
      size = e.via.bin.size;
    } else if (e.type == msgpack::type::STR) {
      data = e.via.str.ptr;
      size = e.via.str.size;
    } else {
      return std::nullopt;
    }
    rows.emplace_back(data, data + size);
  }
  return rows;
}

// Every row holds exactly k distinct positions below n: the rows index the chosen numbers.
bool RowsFit(const Table& rows, int64_t k, int64_t n) {
  for (const auto& row : rows) {
    if (static_cast<int64_t>(row.size()) != k) return false;
    std::bitset<256> seen;
    for (uint8_t p : row) {
      if (p >= n || seen[p]) return false;
      seen[p] = true;
    }
  }
  return true;
}

void AppendNumbers(std::string& out, const std::vector<uint8_t>& numbers,
                   const std::vector<uint8_t>& row) {
  for (size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ' ';
    fmt::format_to(std::back_inserter(out), "{:02d}", numbers[row[i]]);
  }
}

// The ticket text's first code; kNoTicket for a text without one.
codes::CodeView FirstTicket(codes::FCode& set) {
  if (set.Count() == 0) throw Error(kNoTicket);
  return set[0];
}

// Front and back numbers of a two-zone ticket; a ticket without a back zone is refused.
std::vector<std::vector<uint8_t>> TwoZones(std::vector<std::vector<uint8_t>> zones) {
  if (zones.size() < 2 || zones[0].empty() || zones[1].empty()) {
    throw Error("号码缺少前区或后区，无法缩水");
  }
  return zones;
}

std::vector<uint8_t> NumbersOf(codes::CodeView code) {
  std::vector<uint8_t> numbers(code.Len());
  for (size_t i = 0; i < code.Len(); ++i) numbers[i] = code[i];
  return numbers;
}

Json Texts(codes::FCode& set) {
  set.Sort(std::make_shared<codes::ByAsc>());
  Json reply = Json::object();
  reply["c"] = set.Slice();
  return reply;
}

// "N~C" (or "N-C") of the wheel list; nullopt for another text.
std::optional<Hit> ListedHit(const Json& text) {
  if (!text.is_string()) return std::nullopt;
  const std::string& t = text.get_ref<const std::string&>();
  Hit hit;
  char sep = 0;
  int end = 0;
  if (std::sscanf(t.c_str(), "%" SCNd64 "%c%" SCNd64 "%n", &hit.n, &sep, &hit.x, &end) != 3 ||
      (sep != '~' && sep != '-') || static_cast<size_t>(end) != t.size()) {
    return std::nullopt;
  }
  return hit;
}

// What the wheel pages offer: the guarantees that the wheel list ("shrink.s") holds under
// k "~" the count of chosen numbers (keno's own "xk~n" when the list has such keys), and for
// the two-zone games only those the draw can give (at most k front numbers hit, at least 3
// kept). Anything else is refused with the page's text: the counts that have tables when
// `count` lies outside them, else kNoTable.
void CheckOffered(db::HisDB& dbs, int64_t k, bool keno, int64_t count, const Hit& hit,
                  std::string_view words) {
  Json list;
  if (std::optional<db::Cache> doc = dbs.Get(lot::kEmpty).storage().Find("shrink.s")) {
    list = TryParseJson(doc->value).value_or(Json());
  }
  bool own = false;
  if (keno && list.is_object()) {
    for (const auto& [key, ranges] : list.items()) own = own || key.starts_with('x');
  }
  const std::string prefix = fmt::format("{}{}~", own ? "x" : "", k);
  auto offered = [&](const Hit& h) { return keno || (h.n <= k && h.x >= 3); };
  int64_t low = 0;
  int64_t high = 0;
  bool listed = false;
  if (list.is_object()) {
    for (const auto& [key, ranges] : list.items()) {
      if (!key.starts_with(prefix) || !ranges.is_array()) continue;
      const std::string rest = key.substr(prefix.size());
      if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos ||
          rest.size() > 3) {
        continue;
      }
      const int64_t numbers = std::stoll(rest);
      bool any = false;
      for (const Json& text : ranges) {
        const std::optional<Hit> h = ListedHit(text);
        if (!h || !offered(*h)) continue;
        any = true;
        listed = listed || (numbers == count && h->n == hit.n && h->x == hit.x);
      }
      // A table needs more numbers than a ticket holds.
      if (!any || numbers <= k) continue;
      low = low == 0 ? numbers : std::min(low, numbers);
      high = std::max(high, numbers);
    }
  }
  if (listed) return;
  if (low == 0 || (count >= low && count <= high)) throw Error(kNoTable);
  throw Error(fmt::format("旋转矩阵支持 {}–{} 个{}，当前 {} 个", low, high, words, count));
}

Json Ssq(const std::string& ticket, const Hit& hit, db::HisDB& dbs) {
  codes::FCode set = codec::ssq::NewFCode();
  set.AddStr(ticket);
  auto zones = TwoZones(codec::ssq::ToDynByteArray(FirstTicket(set)));
  const auto& front = zones[0];
  const auto& back = zones[1];
  const auto count = static_cast<int64_t>(front.size());
  CheckOffered(dbs, 6, false, count, hit, "红球");
  const Table rows = ReadTable(dbs, 6, count, hit, kNoTable);
  CheckRandomSize(static_cast<int64_t>(rows.size() * back.size()));  // rows ≤ the cap: no overflow
  set.Empty();
  std::string text;
  for (const auto& row : rows) {
    for (uint8_t b : back) {
      text.clear();
      AppendNumbers(text, front, row);
      fmt::format_to(std::back_inserter(text), "+{:02d}", b);
      set.AddStr(text);
    }
  }
  return Texts(set);
}

Json Dlt(const std::string& ticket, const Hit& hit, db::HisDB& dbs) {
  codes::FCode set = codec::dlt::NewFCode();
  set.AddStr(ticket);
  auto zones = TwoZones(codec::dlt::ToDynByteArray(FirstTicket(set)));
  const auto& front = zones[0];
  const auto& back = zones[1];
  const auto count = static_cast<int64_t>(front.size());
  CheckOffered(dbs, 5, false, count, hit, "前区号码");
  const Table rows = ReadTable(dbs, 5, count, hit, kNoTable);
  CheckRandomSize(static_cast<int64_t>(rows.size() * (back.size() * (back.size() - 1) / 2)));
  std::vector<std::string> pairs;
  for (size_t i = 0; i < back.size(); ++i) {
    for (size_t j = i + 1; j < back.size(); ++j) {
      pairs.push_back(fmt::format("+{:02d} {:02d}", back[i], back[j]));
    }
  }
  set.Empty();
  std::string text;
  for (const auto& row : rows) {
    for (const std::string& pair : pairs) {
      text.clear();
      AppendNumbers(text, front, row);
      text += pair;
      set.AddStr(text);
    }
  }
  return Texts(set);
}

// The tickets of select-k over the chosen numbers at each row's positions.
void AddKenoRows(codes::FCode& set, int64_t k, const std::vector<uint8_t>& numbers,
                 const Table& rows) {
  std::string text;
  for (const auto& row : rows) {
    text = fmt::format("{}|", k);
    AppendNumbers(text, numbers, row);
    set.AddStr(text);
  }
}

Json Kl8(const std::string& ticket, const Hit& hit, int64_t size, db::HisDB& dbs) {
  codes::FCode set = codec::kl8::NewFCode();
  set.AddStr(ticket);
  const std::vector<uint8_t> numbers = NumbersOf(FirstTicket(set));
  const auto count = static_cast<int64_t>(numbers.size());
  CheckOffered(dbs, size, true, count, hit, "号码");
  const Table rows = ReadTable(dbs, size, count, hit, kNoTable);
  set.Empty();
  AddKenoRows(set, size, numbers, rows);
  return Texts(set);
}

mpz_class Choose(unsigned long n, unsigned long k) {
  mpz_class c;
  mpz_bin_uiui(c.get_mpz_t(), n, k);
  return c;
}

// C(n, k) as a 64-bit count; refused rather than wrapped when it does not fit.
int64_t CountBefore(codes::CodeView first) {
  mpz_class c = Choose(first.Len(), first.Style());
  if (!c.fits_slong_p()) throw Error("原单总注数过大，暂不支持");
  return c.get_si();
}

// The random pass: every code expanded, then the greedy reduction keeping C.
void Reduce(codes::FCode& set, const Hit& hit, uint32_t seed) {
  const codes::CodeView first = set[0];
  if (first.Style() == 0) throw Error(codec::kl8::kNoPlaySize);
  mpz_class total = 0;
  for (size_t i = 0; i < set.Len(); ++i) {
    codes::CodeView code = set[i];
    total += code.Style() == 0 ? mpz_class(1) : Choose(code.Len(), code.Style());
  }
  CheckRandomSize(total.fits_slong_p() ? total.get_si() : kMaxRandomTickets + 1);
  const int k = first.Style();
  // Beyond ±256 the guarantee keeps or drops every pair alike, and k - C stays an int.
  const int keep = static_cast<int>(std::clamp<int64_t>(hit.x, -256, 256));
  set.Split();
  set.ToBin();
  codec::kl8::Shrink(set, k - keep, seed);
  set.ToDec();
}

}  // namespace

std::string TableKey(int64_t k, int64_t n, const Hit& hit) {
  return fmt::format("{}_{}_{}_{}.sk", k, n, hit.n, hit.x);
}

Table ReadTable(db::HisDB& dbs, int64_t k, int64_t n, const Hit& hit, std::string_view missing) {
  std::optional<db::Cache> doc = dbs.Get(lot::kEmpty).storage().Find(TableKey(k, n, hit));
  if (!doc) throw Error(std::string(missing));
  std::optional<Table> rows = DecodeTable(doc->value);
  if (!rows) throw Error(kUnsupported);
  // A table expands into as many tickets as it has rows: the random method's cap holds.
  CheckRandomSize(static_cast<int64_t>(rows->size()));
  if (!RowsFit(*rows, k, n)) throw Error(kBadTable);
  return std::move(*rows);
}

Json HandlerFs(std::string_view body, db::HisDB& dbs) {
  Json q = ParseBody(body, "DltQuery");
  const std::string ticket = TextMember(q, "c", "DltQuery");
  const Hit hit = HitMember(q, "DltQuery");
  const int64_t game = IntMember(q, "i", "DltQuery");
  const int64_t size = IntMember(q, "f", "DltQuery");
  switch (game) {
    case lot::kSsq:
      return Ssq(ticket, hit, dbs);
    case lot::kDlt:
      return Dlt(ticket, hit, dbs);
    case lot::kKl8:
      return Kl8(ticket, hit, size, dbs);
    default:
      throw Error("暂不支持的彩种");
  }
}

void CheckRandomSize(int64_t tickets) {
  if (tickets > kMaxRandomTickets) throw Error("原单总注数过大，计算时间太久，暂不支持");
}

Env DefaultEnv() {
  Env env;
  env.dbs = &db::DefaultHisDB();
  env.factory = [] { return workbench::GetFilterFactory(lot::kKl8); };
  env.seed = [] { return uint32_t{0}; };  // the reduction then seeds from the clock
  return env;
}

std::string Handler(std::string_view body, const Env& env) {
  JsonLists lists;
  Json q = ParseBody(body, "Query", lists, {"v"});
  const TextList lines = TextListMember(q, "v", "Query", lists);
  const Hit hit = HitMember(q, "Query");
  const int64_t game = IntMember(q, "i", "Query");
  const std::string basket = TextMember(q, "b", "Query");
  const bool random = BoolMember(q, "c", "Query");
  if (game != lot::kKl8) throw Error("暂不支持的彩种");

  codes::FCode set = codec::kl8::NewFCode();
  set.AddStrings(lines);
  const codes::CodeView first = FirstTicket(set);
  const int64_t before = CountBefore(first);
  if (random) {
    Reduce(set, hit, env.seed ? env.seed() : 0);
  } else {
    const int64_t k = first.Style();
    const std::vector<uint8_t> numbers = NumbersOf(first);
    const Table rows =
        ReadTable(*env.dbs, k, static_cast<int64_t>(numbers.size()), hit, kUnsupported);
    set.Empty();
    AddKenoRows(set, k, numbers, rows);
  }
  set.Sort(std::make_shared<codes::ByAsc>());

  std::shared_ptr<workbench::FilterFactory> factory = env.factory();
  const std::string key = oid::NewObjectId().Hex();
  std::shared_ptr<const codes::FCode> stored = factory->SaveFCode(std::move(set), key);
  workbench::BucketValue step;
  step.key = key;
  step.before = before;
  step.count = stored->Count();
  factory->bucket().Add(basket, step, "");
  return key;
}

}  // namespace kelto::tools::shrink
