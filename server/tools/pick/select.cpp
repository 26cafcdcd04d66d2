/*
 * Turns a personal input into a repeatable list of tickets. Rnd decodes the body, hashes its
 * fields into one seed, seeds a single request record and draws n tickets from it in turn, so a
 * ticket depends on its place in the list. With r set, the time text enters the hash in place of
 * the issue.
 */
#include "tools/pick/select.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <zlib.h>

#include <ctime>

#include "codes/code.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/request.h"

namespace kelto::tools::pick {
namespace {

constexpr const char* kRecord = "Q";

[[noreturn]] void SelectWrongKind(const Json& v, std::string_view field, std::string_view type) {
  const std::string kind = v.is_boolean() ? "bool" : v.type_name();
  throw Error(
      fmt::format("json: cannot unmarshal {} into field {}.{} of type {}", kind, kRecord, field, type));
}

// The personal inputs with their kinds checked; absent members stay absent.
Json Inputs(const Json& q) {
  // A null "q" becomes an empty object, whose inputs Seed then hashes as "null".
  if (q.is_null()) return Json::object();
  if (!q.is_object()) SelectWrongKind(q, "q", "object");
  for (const char* key : {"sx", "xz"}) {
    const Json& v = Member(q, key);
    if (v.is_null()) continue;
    if (!v.is_array()) SelectWrongKind(v, std::string("q.") + key, "[]bool");
    for (const Json& e : v) {
      if (!e.is_boolean()) SelectWrongKind(e, std::string("q.") + key, "bool");
    }
  }
  for (const char* key : {"sr", "na", "mob"}) {
    const Json& v = Member(q, key);
    if (!v.is_null() && !v.is_string()) SelectWrongKind(v, std::string("q.") + key, "string");
  }
  return q;
}

std::string LocalTime(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The fraction keeps nine digits, so two requests within one second can still give different
  // seeds.
  const auto nanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()) %
      std::chrono::seconds(1);
  char zone[32];
  std::strftime(zone, sizeof zone, "%z %Z", &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:09d} {}", local, nanos.count(), zone);
}

}  // namespace

Q Q::Decode(std::string_view body) {
  const Json v = ParseBody(body, kRecord);
  Q q;
  q.id = IntMember(v, "id", kRecord);
  q.issue = IntMember(v, "is", kRecord);
  q.q = Inputs(Member(v, "q"));
  q.t = IntMember(v, "t", kRecord);
  q.r = IntMember(v, "r", kRecord);
  q.n = IntMember(v, "n", kRecord);
  q.f = IntMember(v, "f", kRecord);
  return q;
}

// With t 2, "sr" "ab" and issue 7 the hashed text is the game key followed by _2_"ab"$_7_, quotes
// included. A t outside 0 to 4 adds neither input nor $.
uint32_t Q::Seed(const Env& env) const {
  std::string text = lot::String(static_cast<lot::ID>(id));
  text += fmt::format("_{}_", t);
  static constexpr const char* kKeys[] = {"sx", "xz", "sr", "na", "mob"};
  if (t >= 0 && t < 5) {
    const Json& v = Member(q, kKeys[t]);
    text += v.is_null() ? "null" : v.dump();
    text += '$';
  }
  text += r != 0 ? LocalTime(env.Now()) : fmt::format("_{}_", issue);
  uLong sum = adler32(0L, Z_NULL, 0);
  sum = adler32(sum, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  return static_cast<uint32_t>(sum);
}

Json Rnd(std::string_view body, const Env& env) {
  const Q q = Q::Decode(body);
  std::shared_ptr<codes::Code> codec = codes::NewCode(static_cast<codes::GameId>(q.id));
  if (q.n > kMaxTickets) throw Error(kBadPick);
  int type = 0;
  if (q.id == lot::kKl8) {
    // Checked before the narrowing cast: f 4 to 23 gives 1 to 20 numbers, f 13 gives 10.
    if (q.f < 4 || q.f > 23) throw Error(kBadPick);
    type = static_cast<int>(q.f - 3);
  }
  std::unique_ptr<ICalc> calc = NewCalc(q.id, env, type);
  codes::Randomizer r;
  // Seeded once, outside the loop; seeding again per ticket would repeat the same one.
  r.r.Seed(q.Seed(env));
  Json tickets = Json::array();
  for (int64_t i = 0; i < q.n; ++i) {
    // Tested per ticket, so with n 0 or below a missing generator raises no error and the answer
    // is an empty object.
    if (!calc) throw Error(kUnsupported);
    tickets.push_back(codec->String(calc->NewDs(&r)));
  }
  Json out = Json::object();
  if (!tickets.empty()) out["c"] = std::move(tickets);
  return out;
}

}  // namespace kelto::tools::pick
