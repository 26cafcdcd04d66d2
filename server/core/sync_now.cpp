/*
 * Counts what one synchronisation run adds by noting each listed game's newest issue, running it,
 * then counting the issues above that mark. The server's version map is read first as a probe, so
 * when it fails the call throws and nothing runs. The time of the last success lives in one
 * guarded variable of the process, written through NoteReached and read by SyncState, which probes
 * the server itself and reports a failure as data.
 */
#include "core/sync_now.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <mutex>
#include <string_view>

#include "lib/error.h"
#include "lot/id.h"
#include "sync/client.h"

namespace kelto::core {

namespace {

constexpr std::array<lot::ID, 9> kNumberGames = {
    lot::k3d, lot::kSsq, lot::kDlt, lot::kP3, lot::kP5, lot::kQlc, lot::kQxc, lot::k15x5,
    lot::kKl8};

std::mutex g_last_mu;
std::optional<lot::Time> g_last_success;  // guarded by g_last_mu

// Elements of the JSON array stored under key; 0 when it is missing or no array.
std::int64_t ArrayLength(db::HisDB& his, lot::ID game, const std::string& key) {
  try {
    std::optional<db::Cache> doc = his.Get(game).storage().Find(key);
    if (!doc || doc->del) return 0;
    // With exceptions off, bad text gives a discarded value, which is no array and counts as 0.
    Json value = Json::parse(doc->value, nullptr, false);
    return value.is_array() ? static_cast<std::int64_t>(value.size()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// An empty database gives 0, so SyncNow then counts from issue 1.
std::int64_t NewestIssue(db::HisDB& his, lot::ID game) {
  std::vector<lot::Item> newest = his.Get(game).Query(1, 0, true);
  return newest.empty() ? 0 : newest.front().issue;
}

}  // namespace

std::string UnreachableReason(const std::string& error) {
  std::string_view text = error;
  // "Get \"<url>\": <reason>"
  if (text.rfind("Get \"", 0) == 0) {
    // Drops the closing quote, colon and space too, so the text starts at the reason.
    if (size_t end = text.find("\": "); end != std::string_view::npos) text.remove_prefix(end + 3);
  }
  struct Known {
    std::string_view client;
    std::string_view user;
  };
  static constexpr Known kKnown[] = {
      {"Couldn't connect to server", "连接被拒绝"},
      {"Could not resolve host", "找不到该主机"},
      {"Couldn't resolve host", "找不到该主机"},
      {"timed out", "连接超时"},
      {"Timeout was reached", "连接超时"},
      {"empty body", "服务器的回复为空"},
      {"SSL", "安全连接失败"},
  };
  // The first row found anywhere in the text wins, so order matters if two could match.
  for (const Known& k : kKnown) {
    if (text.find(k.client) != std::string_view::npos) return std::string(k.user);
  }
  if (text.rfind("msgpack", 0) == 0) return "服务器的回复无法读取";
  return std::string(text);
}

std::int64_t MatchesOnSale(db::HisDB& his) {
  std::int64_t n = ArrayLength(his, lot::kJcZq, "0.m");
  for (lot::ID game : {lot::kDc, lot::kZc, lot::kJqc, lot::kBqc}) {
    try {
      for (const lot::Item& issue : his.Get(game).Sale()) {
        n += ArrayLength(his, game, fmt::format("{}.m", issue.issue));
      }
    } catch (const std::exception&) {
      // A pool without a database lists nothing.
    }
  }
  return n;
}

Json SyncNow(const SyncNowEnv& env) {
  const std::string base = env.base();
  if (base.empty()) throw Error("未设置数据服务器");
  try {
    sync::GetVersionMap(fmt::format("{}api/v2/s", base));
  } catch (const std::exception& e) {
    throw Error("无法连接数据服务器：" + UnreachableReason(e.what()));
  }
  std::array<std::int64_t, kNumberGames.size()> before{};
  for (size_t i = 0; i < kNumberGames.size(); ++i) before[i] = NewestIssue(*env.his, kNumberGames[i]);
  env.run();
  std::int64_t added = 0;
  for (size_t i = 0; i < kNumberGames.size(); ++i) {
    // With 2026095 newest before the run and 2026096 and 2026097 stored by it, the range starts at
    // 2026096 and adds 2.
    added += static_cast<std::int64_t>(
        env.his->Get(kNumberGames[i])
            .QueryByIssue(before[i] + 1, std::numeric_limits<std::int64_t>::max(), false)
            .size());
  }
  const lot::Time at = env.now();
  NoteReached(at);
  return Json{{"d", added}, {"m", MatchesOnSale(*env.his)}, {"t", lot::FormatRfc3339(at)}};
}

void NoteReached(lot::Time at) {
  std::lock_guard lock(g_last_mu);
  g_last_success = at;
}

Json SyncState(const std::string& base) {
  Json out{{"u", base}};
  {
    // The lock ends before the request below, so a slow server does not hold up NoteReached.
    std::lock_guard lock(g_last_mu);
    if (g_last_success) out["t"] = lot::FormatRfc3339(*g_last_success);
  }
  if (base.empty()) return out;
  try {
    sync::GetVersionMap(fmt::format("{}api/v2/s", base));
  } catch (const std::exception& e) {
    out["e"] = UnreachableReason(e.what());
  }
  return out;
}

}  // namespace kelto::core
