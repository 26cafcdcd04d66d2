// The football jobs of the synchronisation task and the derived documents of competitive
// football (game 20).

#include <fmt/format.h>

#include <thread>

#include "lib/error.h"
#include "lib/json.h"
#include "lib/stdlog.h"
#include "sync/task.h"

namespace kelto::sync {

// One fetch loop described as data, so that RunFootball can serve every football job. The game is
// the one whose documents or draws are fetched, which need not be the game whose activity the
// caller tested.
struct Task::Football {
  lot::ID game;
  const char* key;  // the stamp written when the loop ends normally
  bool time_check;  // CheckCacheTime with the stamp before fetching
  bool draws;       // the draw loop instead of the document loop
  bool jczq;        // derive the match and odds documents
};

namespace {

// Fetched under kZc, although the callers decide by kRx9 or kZc14.
constexpr Task::Football kSfcCache{lot::kZc, "sys.update.time.sfc.cache.v7", false, false, false};
constexpr Task::Football kBqcCache{lot::kBqc, "sys.update.time.bqc.cache.v4", true, false, false};
constexpr Task::Football kJqcCache{lot::kJqc, "sys.update.time.jqc.cache.v4", true, false, false};
constexpr Task::Football kDcCache{lot::kDc, "sys.update.time.dc.cache.v4", false, false, false};
// The only entry that fetches draws; kDcCache covers the documents of the same game under a stamp
// of its own.
constexpr Task::Football kDc{lot::kDc, "sys.update.time.dc", true, true, false};
constexpr Task::Football kJcZqCache{lot::kJcZq, "sys.update.time.jczq.cache.v4——3", false, false,
                                    true};

// Spans of the members of a JSON object text that is known to be valid.
class MemberScanner {
 public:
  // Keeps a view, not a copy: the text must outlive the scanner and the values it returns.
  explicit MemberScanner(std::string_view text) : s_(text) {}

  // Returns the members in source order, repeated names included, with names decoded and values as
  // raw slices. Parsing and dumping a value instead could change its bytes, such as 1.50 into 1.5.
  // The position is not reset, so call this once per scanner.
  std::vector<std::pair<std::string, std::string_view>> Members() {
    std::vector<std::pair<std::string, std::string_view>> out;
    Blank();
    ++i_;  // "{"
    Blank();
    if (s_[i_] == '}') return out;
    while (true) {
      // The slice includes both quotes and is thus a JSON string of its own, which lets the parser
      // resolve the escapes.
      std::size_t key_start = i_;
      String();
      std::string key = Json::parse(s_.substr(key_start, i_ - key_start)).get<std::string>();
      Blank();
      ++i_;  // ":"
      Blank();
      std::size_t value_start = i_;
      Value();
      out.emplace_back(std::move(key), s_.substr(value_start, i_ - value_start));
      Blank();
      // In valid text only a comma or the closing brace can follow a value.
      if (s_[i_] != ',') return out;
      ++i_;
      Blank();
    }
  }

 private:
  void Blank() {
    while (i_ < s_.size() &&
           (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
      ++i_;
    }
  }
  void String() {
    ++i_;  // opening quote
    while (s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    ++i_;
  }
  void Value() {
    if (s_[i_] == '"') return String();
    if (s_[i_] == '{' || s_[i_] == '[') {
      // Counts both kinds of bracket together, which suffices for valid text: {"p":[1]} goes 1, 2,
      // 1, 0. Strings are skipped whole, so a bracket inside one is not counted.
      int depth = 0;
      while (true) {
        char c = s_[i_];
        if (c == '"') {
          String();
          continue;
        }
        ++i_;
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return;
      }
    }
    // Numbers, true, false and null have no end mark of their own and run up to a separator or
    // blank.
    while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != ' ' &&
           s_[i_] != '\t' && s_[i_] != '\n' && s_[i_] != '\r') {
      ++i_;
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// Gives 0 for anything but an integer that fits: a missing name, a string, a fraction, or an
// unsigned value above INT64_MAX, which would otherwise turn negative.
std::int64_t IntMember(const Json& match, const char* name) {
  if (!match.is_object()) return 0;
  auto it = match.find(name);
  if (it == match.end() || !it->is_number_integer()) return 0;
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX) return 0;
  return it->get<std::int64_t>();
}

// printf's "%.3d": at least three digits, the sign before them.
std::string ThreeDigits(std::int64_t v) {
  if (v >= 0) return fmt::format("{:03}", v);
  // Negating as unsigned also works for the smallest int64, whose magnitude has no signed form.
  return fmt::format("-{:03}", static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v));
}

}  // namespace

// The suffix of the key selects the rule, and other keys derive nothing. Every result carries the
// given mark, not the one of the source document.
std::vector<db::Cache> DeriveJcZq(const db::Cache& doc, std::int64_t mark) {
  std::vector<db::Cache> out;
  if (doc.del) return out;  // a removal carries no value to derive from
  if (doc.key.ends_with(".o")) {
    // Unreadable odds are passed over, while an unreadable match list below throws. This check
    // also gives MemberScanner the valid text it relies on, and ensures that a non-blank character
    // exists.
    if (!Json::accept(doc.value)) return out;
    std::size_t first = doc.value.find_first_not_of(" \t\r\n");
    if (doc.value[first] != '{') return out;
    for (auto& [name, value] : MemberScanner(doc.value).Members()) {
      out.push_back({name + ".o", std::string(value), mark, false});
    }
  } else if (doc.key.ends_with(".m")) {
    Json matches;
    try {
      matches = ParseJson(doc.value);
    } catch (const Json::exception& e) {
      throw Error(fmt::format("{}: {}", doc.key, JsonErrorText(e)));
    } catch (const Error& e) {
      throw Error(fmt::format("{}: {}", doc.key, e.what()));
    }
    if (!matches.is_array()) return out;
    for (const Json& match : matches) {
      // Drops the century: 20230101 becomes 230101, and with itemid 7 the key is "230101007.m".
      // The unsigned subtraction avoids signed overflow for extreme numbers.
      const auto short_draw = static_cast<std::int64_t>(
          static_cast<std::uint64_t>(IntMember(match, "drawno")) - 20000000u);
      out.push_back({fmt::format("{}{}.m", short_draw, ThreeDigits(IntMember(match, "itemid"))),
                     DumpJson(match), mark, false});
    }
  }
  return out;
}

void Task::RunFootball(const Football& f) {
  if (f.time_check && !CheckCacheTime(f.key, kEveryDay)) return;
  LoopEnd end =
      f.draws ? DrawLoop(f.game, std::nullopt) : DocumentLoop(f.game, std::nullopt, f.jczq);
  // The stamp comes last and depends on how the loop ended, so a run that ended badly does not
  // count as an update.
  if (WritesStamp(end)) Stamp(f.key);
}

void Task::FootballJob() {
  if (!HasBase()) return;
  if (Active(lot::kRx9) || Active(lot::kZc14)) RunFootball(kSfcCache);
  if (Active(lot::kDc)) RunFootball(kDcCache);
  if (Active(lot::kJcZq)) RunFootball(kJcZqCache);
}

// Runs three groups at once, the third on the calling thread. The jthread destructors join, so the
// call returns only when all are finished and the captured this stays valid.
void Task::UpdateJc() {
  std::jthread single([this] {
    // An exception that left a thread's function would end the process, so the body runs inside
    // Guarded.
    Guarded("football", [this] {
      if (!Active(lot::kDc)) return;
      RunFootball(kDc);
      RunFootball(kDcCache);
    });
  });
  std::jthread pools([this] {
    Guarded("football", [this] {
      if (Active(lot::kZc14)) RunFootball(kSfcCache);
      if (Active(lot::kBqc)) RunFootball(kBqcCache);
      if (Active(lot::kJqc)) RunFootball(kJqcCache);
    });
  });
  if (Active(lot::kJcZq)) RunFootball(kJcZqCache);
}

}  // namespace kelto::sync
