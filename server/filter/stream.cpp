// The streamed run of a condition tree: one pass of the tasks over the codes (made from a
// split plan or read in place), the survivors' stored form handed on in code order while the
// tasks filter.

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "filter/group.h"
#include "lib/error.h"

namespace kelto::filter {

namespace {

// Hands the tasks' blocks to the sink in task order: a task that finishes out of turn leaves
// its block, and whichever task finds the next block ready writes every ready one in turn,
// the lock released while it writes. After a failed write nothing more is written. Written
// blocks are handed out again (Take), so their pages are not made afresh for every task.
class InOrder {
 public:
  InOrder(size_t tasks, const FilterRoot::Sink& sink) : blocks_(tasks), sink_(sink) {}

  // An empty block to fill, with the room of a written one when there is one.
  std::string Take() {
    std::lock_guard lock(mu_);
    if (free_.empty()) return {};
    std::string b = std::move(free_.back());
    free_.pop_back();
    return b;
  }

  void Put(size_t k, std::string block) {
    std::unique_lock lock(mu_);
    blocks_[k] = std::move(block);
    if (writing_ || failed_) return;
    writing_ = true;
    while (next_ < blocks_.size() && blocks_[next_]) {
      std::string b = std::move(*blocks_[next_]);
      blocks_[next_].reset();
      ++next_;
      lock.unlock();
      try {
        if (!b.empty()) sink_(b);
      } catch (...) {
        lock.lock();
        failed_ = true;
        writing_ = false;
        throw;
      }
      lock.lock();
      b.clear();
      free_.push_back(std::move(b));
    }
    writing_ = false;
  }

  // Every block has been written.
  bool Done() {
    std::lock_guard lock(mu_);
    return next_ == blocks_.size();
  }

 private:
  std::mutex mu_;
  std::vector<std::optional<std::string>> blocks_;
  size_t next_ = 0;
  bool writing_ = false;
  bool failed_ = false;
  std::vector<std::string> free_;
  const FilterRoot::Sink& sink_;
};

// Consecutive pieces of the plan, [first, last), of about kTaskCodes singles (a bigger piece
// alone).
std::vector<std::pair<size_t, size_t>> PieceTasks(const codes::SplitPlan& plan) {
  std::vector<std::pair<size_t, size_t>> tasks;
  size_t first = 0;
  int64_t codes = 0;
  for (size_t k = 0; k < plan.size(); ++k) {
    if (k > first && codes + plan.Count(k) > static_cast<int64_t>(kTaskCodes)) {
      tasks.emplace_back(first, k);
      first = k;
      codes = 0;
    }
    codes += plan.Count(k);
  }
  if (first < plan.size()) tasks.emplace_back(first, plan.size());
  return tasks;
}

}  // namespace

bool FilterRoot::Streams() const {
  return std::none_of(children().begin(), children().end(),
                      [](const auto& m) { return m->Step() == SetStep::kWholeSet; });
}

void FilterRoot::Stream(codes::FCode& set, const codes::SplitPlan* plan, const Sink& stored) {
  KELTO_ASSERT(Streams());
  std::vector<Module*> chain;
  for (const std::unique_ptr<Module>& m : children()) {
    if (m->Step() == SetStep::kPerCode) chain.push_back(m.get());
  }
  Executor& ex = executor();
  stored(codes::StoredHead(set.codec()));
  if (plan == nullptr) {
    if (set.List().DelCount() > 0) set.List().RemoveDeleted();
    set.Reset();
    codes::CodeList& list = set.List();
    const size_t n = list.size();
    const size_t chunk =
        n <= kParallelAbove ? std::max<size_t>(n, 1) : TaskSize(ChunkSize(n, ex.workers()));
    const size_t tasks = (n + chunk - 1) / chunk;
    std::vector<std::pair<size_t, size_t>> runs(tasks);
    InOrder out(tasks, stored);
    auto task = [&](size_t k) {
      const size_t b = k * chunk;
      const size_t kept = FilterChain(chain, list, b, std::min(n, b + chunk));
      runs[k] = {b, kept};
      std::string block = out.Take();
      codes::AppendRecords(list, b, b + kept, block);
      out.Put(k, std::move(block));
    };
    if (tasks == 1) {
      task(0);
    } else if (tasks > 1) {
      ex.Run(tasks, task);
    }
    KELTO_ASSERT(out.Done());
    list.KeepRuns(runs, RunOn(ex));
  } else {
    // The survivors of each task go to the place of its first single in a block as big as the
    // split, whose pages only they touch, and move down to their places at the end.
    const uint8_t len = plan->len();
    codes::CodeList result;
    uint8_t* base =
        plan->total() == 0 ? nullptr : result.AppendBlock(static_cast<size_t>(plan->total()), len);
    const std::vector<std::pair<size_t, size_t>> tasks = PieceTasks(*plan);
    std::vector<std::pair<size_t, size_t>> runs(tasks.size());
    InOrder out(tasks.size(), stored);
    ex.Run(tasks.size(), [&](size_t k) {
      // The singles of the task, made and filtered in one buffer of the worker.
      thread_local codes::CodeList buffer;
      const auto [first, last] = tasks[k];
      const int64_t at = plan->At(first);
      const int64_t count = plan->At(last - 1) + plan->Count(last - 1) - at;
      buffer.Truncate(0);
      uint8_t* p = buffer.AppendBlock(static_cast<size_t>(count), len);
      for (size_t j = first; j < last; ++j) {
        plan->Make(j, p + static_cast<size_t>(plan->At(j) - at) * len);
      }
      const size_t kept = FilterChain(chain, buffer, 0, buffer.size());
      if (kept > 0) std::memcpy(base + static_cast<size_t>(at) * len, buffer.Data(0), kept * len);
      runs[k] = {static_cast<size_t>(at), kept};
      std::string block = out.Take();
      codes::AppendRecords(buffer, 0, kept, block);
      // A piece bigger than a task's share is not kept for the worker's life.
      if (count > static_cast<int64_t>(kTaskCodes)) buffer.Clear();
      out.Put(k, std::move(block));
    });
    KELTO_ASSERT(out.Done());
    result.KeepRuns(runs, RunOn(ex));
    set.List() = std::move(result);
    set.Reset();
  }
  args_->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter
