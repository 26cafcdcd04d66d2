/*
 * Starts the process's one synchronisation task and the data-server probe, and turns each later
 * call into one extra run of the same task.
 */
#include "sync/sync.h"

#include <mutex>
#include <thread>

#include "sync/probe.h"

namespace kelto::sync {

Task& StartSync(SyncServices services) {
  static std::mutex mu;
  static Task* task = nullptr;  // never destroyed: detached runs use it until exit
  std::lock_guard lock(mu);
  // A repeated start ignores the services it is given; the first call's stay in use.
  if (task) {
    task->Update();
    return *task;
  }
  task = new Task(TaskEnv{services.his, services.data_server_url, services.box, nullptr, {},
                          std::move(services.on_reached)});
  std::thread([t = task] {
    Guarded("start", [t] {
      t->Start();
      t->Update();
    });
  }).detach();
  CheckServer(std::move(services.bases), std::move(services.data_server_url),
              std::move(services.set_data_server_url), std::move(services.on_probed));
  return *task;
}

}  // namespace kelto::sync
