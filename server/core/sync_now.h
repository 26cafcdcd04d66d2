#pragma once

// A synchronisation run that the desktop program asks for and waits on (saving the data
// server's address, 刷新), and what it reports: the draws it added, the football matches then
// on sale, the time of the last run that reached the data server.
//
// Thread-safe: runs may overlap; the time of the last success is guarded by its own lock.

#include <functional>
#include <optional>
#include <string>

#include "db/his_db.h"
#include "lib/json.h"
#include "lot/time.h"

namespace kelto::core {

struct SyncNowEnv {
  db::HisDB* his = nullptr;
  std::function<std::string()> base;  // the data server's address; empty: none set
  std::function<void()> run;          // one synchronisation run, in the calling thread
  std::function<lot::Time()> now;
};

// POST /v1/sync: runs one synchronisation and answers {"d" draws of the number games added,
// "m" football matches on sale, "t" the time of this run (RFC 3339, China time)}. Throws
// "未设置数据服务器" without an address and "无法连接数据服务器：<reason>" when its version map
// cannot be read (nothing is run then).
Json SyncNow(const SyncNowEnv& env);

// Records `at` as the time of the last run that reached the data server: the scheduled runs and
// those of SyncNow.
void NoteReached(lot::Time at);

// GET /v1/sync: {"u" the address ("" for none), "t" the time of the last run that reached the
// data server (absent before one), "e" the reason (UnreachableReason) when the
// address is set and its version map cannot be read now}.
Json SyncState(const std::string& base);

// The reason of a failed data-server request in the user's words: the client's text without
// the address it names, common failures in Chinese.
std::string UnreachableReason(const std::string& error);

// Matches listed in the football documents of the issues on sale (北京单场, the pools) and of
// 竞彩足球's current list.
std::int64_t MatchesOnSale(db::HisDB& his);

}  // namespace kelto::core
