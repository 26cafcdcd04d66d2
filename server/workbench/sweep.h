#pragma once

// The removal of stored code sets that nothing refers to any longer, so that the temporary
// folder does not grow without end.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelto::workbench {

class FilterFactory;

struct SweepReport {
  size_t removed = 0;
  uint64_t bytes = 0;  // of the removed files
};

// Removes the stored sets of the factories' games that no basket step and no saved set of the
// game names (a saved set names a set by its key anywhere in its text), made before `before`
// (younger sets may belong to a request still running), oldest first. With `limit` 0 every such
// set goes; otherwise only while the size of `folder` stands above `limit` bytes. Failures
// are logged and passed over. Callers serialise calls.
SweepReport SweepStoredSets(const std::vector<FilterFactory*>& factories,
                            std::chrono::system_clock::time_point before, uint64_t limit,
                            const std::filesystem::path& folder);

// The sweep of the running service over the games whose set folders exist below the temporary
// folder (codes::TempPath): once at start-up over every unreferenced set made before it, and,
// after a request has stored a set, over the oldest ones while the folder stands above the
// limit (checked at most once a minute, on a thread of its own). Thread-safe.
void SetTempLimit(uint64_t bytes);  // 2 GiB unless set
void SweepAtStart();
void SweepWhenFull();

}  // namespace kelto::workbench
