#pragma once

// The entry that start-up calls once the stores are open: the one synchronisation task of the
// process, its scheduler and first run, and the data-server probe.

#include <functional>
#include <string>
#include <vector>

#include "db/his_db.h"
#include "db/query_routes.h"
#include "sync/task.h"

namespace kelto::sync {

struct SyncServices {
  db::HisDB* his = nullptr;                      // DefaultHisDB
  std::function<std::string()> data_server_url;  // read for every request
  std::function<void(std::string)> set_data_server_url;
  std::vector<std::string> bases;    // built-in bases, in probe order
  db::BoxReader box;                 // the settings box
  std::function<void()> on_probed;   // runs after the probe has set the base
  std::function<void()> on_reached;  // runs when a run has read the data server's version map
};

// The first call creates the process-wide Task, starts a task that calls its Start and then
// Update, and starts the probe (CheckServer). A later call (a repeated start) only starts one
// more run. Returns the Task, which lives until the process ends. Thread-safe.
Task& StartSync(SyncServices services);

}  // namespace kelto::sync
