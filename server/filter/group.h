#pragma once

// Condition groups and the run of a condition tree.
//
// A group decides for each code whether it passes all children or, with tolerance on, whether
// its failures are all tolerable and their number lies within the group's range. Runs work on
// batches of codes: each child narrows the batch's selection in one pass, a tolerant group
// keeps a failure count per code, and a code leaves the batch once it is rejected (or, when no
// later child keeps a counter, once it has too many failures). The per-code Execute path gives
// the same verdicts and counts; it serves compound codes and the draw test's Debug.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "filter/module.h"
#include "lib/executor.h"

namespace kelto::filter {

// Sets of more than this many codes are filtered on parallel tasks.
constexpr size_t kParallelAbove = 1000;

// Codes per task of the parallel form: the nearest integer to count ÷ workers (halves away from
// zero), or count when that is below 1. The chunks are the contiguous ranges of that size from
// the start, so there may be one chunk more than workers.
size_t ChunkSize(size_t count, int workers);

// Codes per task at most. Workers run at uneven speeds (shared caches, other load), so each
// chunk is handed out as several equal tasks of no more than this many codes; the survivors
// still join in code order, so the split is invisible in the result.
constexpr size_t kTaskCodes = 1 << 16;

// The size of the equal tasks that one chunk of the given size is cut into.
size_t TaskSize(size_t chunk);

// Levels of groups a condition tree may have, its root group being level 1; the build of a
// deeper tree fails with "条件树超过64层" before any deeper group is read.
constexpr int kMaxTreeDepth = 64;

// Filters codes [begin, end) of the list through the nodes of `chain` in turn (a code must pass
// each, as when their ExecuteMulti steps run one after another) and moves the survivors to the
// front of that range, in order; returns their number. Touches only that range.
size_t FilterChain(std::span<Module* const> chain, codes::CodeList& list, size_t begin, size_t end);

// Thread-safety: built and finished by one task; during ExecuteMulti its subtree is read by
// the worker tasks, which only bump the nodes' atomic pass counters.
class FilterGroup : public Params {
 public:
  // `executor` runs the parallel form (null: DefaultExecutor()); nested groups inherit it.
  explicit FilterGroup(codes::GameId game, Executor* executor = nullptr)
      : lot_(game), executor_(executor) {}

  // Builds the children from the node's "p" array: throws "无效过滤参数" (no array, or a
  // child that is not an object), "无效过滤条件: %s", "条件树超过64层" (a group
  // below level kMaxTreeDepth), or a child's own error.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  bool ExecuteFs(codes::CodeView code) override;
  // Filters the set in place, keeping its order (codes marked before are removed first); sets
  // the node's count to the survivors.
  void ExecuteMulti(codes::FCode& set) override;
  void Select(const Batch& batch, Selection& sel) override;
  bool HasCounter() const override { return true; }
  SetStep Step() const override { return SetStep::kPerCode; }
  // {"i": the children's reports (when there are children), "no", "m" (when not empty)}.
  Json Count() const override;
  DebugResult Debug(codes::CodeView code) override;
  // Finishes every child in order; the group's own node stays bound until the group goes.
  void AfterExecute() override;

  codes::GameId game() const { return lot_; }
  const std::vector<std::unique_ptr<Module>>& children() const { return list_; }

 protected:
  Executor& executor() const { return executor_ ? *executor_ : DefaultExecutor(); }

 private:
  void SelectTolerant(const Batch& batch, Selection& sel);

  codes::GameId lot_;
  Executor* executor_;
  int level_ = 1;  // of this group in its tree
  std::vector<std::unique_ptr<Module>> list_;
  bool tolerant_ = false;
  Range range_;
  std::vector<uint8_t> allow_;         // AllowFault of each child
  std::vector<uint8_t> counter_from_;  // [i]: some child at i or later has a counter
};

// The root of a run: each top-level node works on the whole set in turn.
class FilterRoot : public FilterGroup {
 public:
  using FilterGroup::FilterGroup;
  // Runs each top-level child's ExecuteMulti in order (the first error ends the run), then
  // sets the root's count to the set's count. The root's own tolerance plays no part.
  void ExecuteMulti(codes::FCode& set) override;

  // Receives the stored form of a run's survivors block by block, in order.
  using Sink = std::function<void(std::string_view block)>;
  // Whether no top-level node needs the whole set at once (Module::Step), so that Stream
  // serves.
  bool Streams() const;
  // ExecuteMulti in one pass of the tasks over the codes, which hands the stored form of the
  // survivors (codes::StoredHead, then their records in code order) to `stored` while the
  // tasks filter: one call at a time, from any task. With a plan (of `set`), the tasks make
  // the singles of the set's compound codes piece by piece as they filter them, and the set
  // becomes the survivors of the split. Needs Streams(). The first error of a node or of
  // `stored` ends the run and is thrown here; the set is then left in an unspecified state.
  // Streamed runs: stream.cpp.
  void Stream(codes::FCode& set, const codes::SplitPlan* plan, const Sink& stored);
};

}  // namespace kelto::filter
