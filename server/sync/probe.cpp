/*
 * Finds a server base that answers. SplitBases prepares the list, CheckServer starts a background
 * thread, and there ProbeBases asks the bases in turn through CheckServerBase until one responds.
 * The result travels back only through the caller's callbacks.
 */
#include "sync/probe.h"

#include <thread>

#include "sync/client.h"
#include "sync/task.h"

namespace kelto::sync {
namespace {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  std::size_t first = s.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

// The path is simply appended, so the base must already end in "/", as SplitBases ensures.
bool CheckServerBase(const std::string& base) {
  try {
    return Trim(GetString(base + "status")) == "ok";
  } catch (const std::exception&) {
    return false;  // a dead base; the client has logged the URL
  }
}

std::string ProbeBases(const std::vector<std::string>& bases, const std::string& current) {
  for (const std::string& base : bases) {
    if (CheckServerBase(base)) return base;
  }
  // With no answer a known current base is kept; with neither list nor current base the result is
  // empty.
  if (!current.empty() || bases.empty()) return current;
  return bases.size() >= 3 ? bases[2] : bases.back();
}

void CheckServer(std::vector<std::string> bases, std::function<std::string()> get,
                 std::function<void(std::string)> set, std::function<void()> done) {
  // The thread is detached and owns its arguments, so whatever the callbacks refer to must outlive
  // it.
  std::thread([bases = std::move(bases), get = std::move(get), set = std::move(set),
               done = std::move(done)] {
    Guarded("probe", [&] {
      set(ProbeBases(bases, get()));
      if (done) done();
    });
  }).detach();
}

// "a, ,b/" gives "a/" and "b/".
std::vector<std::string> SplitBases(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view entry = Trim(text.substr(0, comma));
    if (!entry.empty()) {
      std::string base(entry);
      if (base.back() != '/') base += '/';
      out.push_back(std::move(base));
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace kelto::sync
