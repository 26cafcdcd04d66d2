/*
 * Builds a tree of conditions and runs codes through it. BeforeExecute must come first, as it
 * creates the children and the per-child tables the runs read. ExecuteMulti cuts the set into
 * ranges, FilterChain walks a range in batches, and Select narrows a batch child by child, while
 * compound codes go through Execute singly. Survivors are packed to the front of their range and
 * the ranges joined in order. Both paths add to remain_count, which Count reports.
 */
#include "filter/group.h"

#include <fmt/format.h>

#include <cmath>

#include "lib/error.h"

namespace kelto::filter {

namespace {

// A module filed for the game wins over one under game 0; the first Error only leads to the second
// lookup.
ModuleInfo FindModule(codes::GameId game, const std::string& method) {
  try {
    return GetModule(game, method);
  } catch (const Error&) {
  }
  try {
    return GetModule(0, method);
  } catch (const Error&) {
  }
  throw Error(fmt::format("无效过滤条件: {}", method));
}

}  // namespace

// For 1001 codes and 8 workers, 125.125 rounds to 125, giving nine chunks, the last of one code; 3
// codes over 8 workers round to 0, so all 3 form one chunk.
size_t ChunkSize(size_t count, int workers) {
  long chunk =
      std::lround(static_cast<double>(count) / static_cast<double>(workers < 1 ? 1 : workers));
  return chunk < 1 ? count : static_cast<size_t>(chunk);
}

size_t TaskSize(size_t chunk) {
  if (chunk <= kTaskCodes) return chunk;
  // Both divisions round up, so no task exceeds kTaskCodes: a chunk of 100000 becomes 2 tasks of
  // 50000.
  size_t parts = (chunk + kTaskCodes - 1) / kTaskCodes;
  return (chunk + parts - 1) / parts;
}

void FilterGroup::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  if (level_ > kMaxTreeDepth) throw Error(fmt::format("条件树超过{}层", kMaxTreeDepth));
  const Json* p = args_->params;
  if (p == nullptr || !p->is_array()) throw Error("无效过滤参数");
  tolerant_ = args_->error.check;
  range_ = args_->error.range;
  for (const Json& element : *p) {
    std::unique_ptr<Condition> c = GetCondition();
    c->Unmarshal(&element);
    // A disabled node is dropped before its method is looked up, so an unknown method there raises
    // no error.
    if (c->disable) {
      PutCondition(std::move(c));
      continue;
    }
    ModuleInfo info = FindModule(lot_, c->method);
    c->name = info.name;
    std::unique_ptr<Module> m = info.make();
    // A nested group needs its executor and level before its own BeforeExecute, which checks the
    // depth and hands both on to deeper groups.
    if (auto* g = dynamic_cast<FilterGroup*>(m.get()); g != nullptr) {
      if (g->executor_ == nullptr) g->executor_ = executor_;
      g->level_ = level_ + 1;
    }
    m->SetParams(root_);
    m->BeforeExecute(std::move(c));
    list_.push_back(std::move(m));
  }
  allow_.resize(list_.size());
  counter_from_.assign(list_.size() + 1, 0);
  // Runs backwards because each entry builds on the next; the extra last entry stays 0, so
  // SelectTolerant can read i + 1 for the last child.
  for (size_t i = list_.size(); i-- > 0;) {
    allow_[i] = list_[i]->AllowFault() ? 1 : 0;
    counter_from_[i] = (counter_from_[i + 1] != 0 || list_[i]->HasCounter()) ? 1 : 0;
  }
}

bool FilterGroup::Execute(codes::CodeView code) {
  if (code.IsFs()) return ExecuteFs(code);
  int64_t faults = 0;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i]->Execute(code)) continue;
    if (!tolerant_ || allow_[i] == 0) return false;
    ++faults;
  }
  if (tolerant_ && !range_.In(faults)) return false;
  args_->remain_count.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool FilterGroup::ExecuteFs(codes::CodeView code) {
  int64_t faults = 0;
  for (size_t i = 0; i < list_.size(); ++i) {
    bool ok = tolerant_ ? list_[i]->ExecuteFs(code) : list_[i]->Execute(code);
    if (ok) continue;
    if (!tolerant_ || allow_[i] == 0) return false;
    ++faults;
  }
  if (tolerant_ && !range_.In(faults)) return false;
  args_->remain_count.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void FilterGroup::Select(const Batch& batch, Selection& sel) {
  if (tolerant_) {
    SelectTolerant(batch, sel);
  } else {
    for (const std::unique_ptr<Module>& child : list_) {
      if (sel.empty()) break;
      child->Select(batch, sel);
    }
  }
  if (!sel.empty()) {
    args_->remain_count.fetch_add(static_cast<int64_t>(sel.size()), std::memory_order_relaxed);
  }
}

void FilterGroup::SelectTolerant(const Batch& batch, Selection& sel) {
  uint16_t faults[kBatchSize];  // by batch position; set for every entry of sel
  for (size_t j = 0; j < sel.size(); ++j) faults[sel[j]] = 0;
  Selection pass;
  for (size_t i = 0; i < list_.size() && !sel.empty(); ++i) {
    // The child narrows a copy, because sel must still hold the codes it rejected for their
    // failures to be counted.
    pass.Assign(sel);
    list_[i]->Select(batch, pass);
    if (pass.size() == sel.size()) continue;
    if (allow_[i] == 0) {
      sel.Assign(pass);
      continue;
    }
    // The failures are tolerated; with no counter later a code past the range can leave now.
    const bool drop = counter_from_[i + 1] == 0;
    uint16_t* s = sel.data();
    size_t n = sel.size(), m = 0, p = 0;
    // Relies on pass being a subsequence of sel in the same order. Writing in place works since m
    // never passes j. With sel {0, 1, 2} and pass {0, 2}, position 1 gains a fault; if dropped, 2
    // overwrites it, otherwise it stays for later children.
    for (size_t j = 0; j < n; ++j) {
      uint16_t k = s[j];
      s[m] = k;
      if (p < pass.size() && pass[p] == k) {
        ++p;
        ++m;
      } else {
        ++faults[k];
        m += (drop && faults[k] > range_.max) ? 0 : 1;
      }
    }
    sel.Resize(m);
  }
  // Catches what the loop leaves in: codes with too few failures, and codes past the maximum that
  // stayed for a later counter.
  uint16_t* s = sel.data();
  size_t m = 0;
  for (size_t j = 0; j < sel.size(); ++j) {
    uint16_t k = s[j];
    s[m] = k;
    m += range_.In(faults[k]) ? 1 : 0;
  }
  sel.Resize(m);
}

size_t FilterChain(std::span<Module* const> chain, codes::CodeList& list, size_t begin,
                   size_t end) {
  std::optional<codes::CodeList::Strided> strided = list.StridedView();
  // Without per-code flags every code has the flags of code 0.
  const bool uniform_flags = strided && !strided->flagged;
  const bool all_fs = uniform_flags && list.Flags(0).fs();
  auto select = [chain](const Batch& batch, Selection& sel) {
    for (Module* m : chain) {
      if (sel.empty()) return;
      m->Select(batch, sel);
    }
  };
  auto execute = [chain](codes::CodeView code) {
    for (Module* m : chain) {
      if (!m->Execute(code)) return false;
    }
    return true;
  };
  Selection sel;
  Selection keep;
  size_t w = begin;
  for (size_t b = begin; b < end; b += kBatchSize) {
    size_t size = std::min(kBatchSize, end - b);
    Batch batch(list, b, size);
    if (uniform_flags && !all_fs) {
      sel.Fill(size);
      select(batch, sel);
      // Each batch adds at most its own size to w, so w never exceeds b and survivors do not
      // overwrite unread codes.
      list.Gather(w, b, sel.span());
      w += sel.size();
      continue;
    }
    // Compound codes take the per-code path; single ones the batch path.
    sel.Clear();
    keep.Clear();
    bool fs[kBatchSize];
    for (size_t k = 0; k < size; ++k) {
      fs[k] = all_fs || list.Flags(b + k).fs();
      if (!fs[k]) sel.Push(static_cast<uint16_t>(k));
    }
    if (!sel.empty()) select(batch, sel);
    // Merges by batch position to keep code order: with singles at 0 and 2, of which 2 survives,
    // and a passing compound code at 1, keep becomes {1, 2}.
    size_t j = 0;
    for (size_t k = 0; k < size; ++k) {
      if (fs[k]) {
        if (execute(batch.At(k))) keep.Push(static_cast<uint16_t>(k));
      } else if (j < sel.size() && sel[j] == k) {
        keep.Push(static_cast<uint16_t>(k));
        ++j;
      }
    }
    list.Gather(w, b, keep.span());
    w += keep.size();
  }
  return w - begin;
}

void FilterGroup::ExecuteMulti(codes::FCode& set) {
  if (set.List().DelCount() > 0) set.List().RemoveDeleted();
  set.Reset();
  codes::CodeList& list = set.List();
  const size_t n = list.size();
  if (n <= kParallelAbove) {
    Module* self = this;
    size_t kept = FilterChain({&self, 1}, list, 0, n);
    std::pair<size_t, size_t> run{0, kept};
    list.KeepRuns({&run, 1});
  } else {
    Executor& ex = executor();
    const size_t chunk = TaskSize(ChunkSize(n, ex.workers()));
    const size_t chunks = (n + chunk - 1) / chunk;
    std::vector<std::pair<size_t, size_t>> runs(chunks);
    Module* self = this;
    ex.Run(chunks, [&](size_t k) {
      size_t b = k * chunk;
      size_t e = std::min(n, b + chunk);
      // Each task writes only its own range and its own entry of runs, so the tasks need no lock
      // here.
      runs[k] = {b, FilterChain({&self, 1}, list, b, e)};
    });
    list.KeepRuns(runs, RunOn(ex));
  }
  // Replaces what Select and Execute added during the run with the set's own count.
  args_->remain_count.store(set.Count(), std::memory_order_relaxed);
}

Json FilterGroup::Count() const {
  Json o = Json::object();
  if (!list_.empty()) {
    Json items = Json::array();
    for (const std::unique_ptr<Module>& child : list_) items.push_back(child->Count());
    o["i"] = std::move(items);
  }
  o["no"] = args_ ? args_->remain_count.load(std::memory_order_relaxed) : 0;
  if (args_ && !args_->method.empty()) o["m"] = args_->method;
  return o;
}

// Asks every child even after a failure, so the report covers them all, and leaves this group's
// own counter alone. Intolerable failures are not in faults: with range 0 to 1, one failure of
// each kind reports 1 yet fails the code.
DebugResult FilterGroup::Debug(codes::CodeView code) {
  Json report = Json::object();
  Json items = Json::array();
  bool pass = true;
  int64_t faults = 0;
  bool all_tolerable = true;
  for (size_t i = 0; i < list_.size(); ++i) {
    DebugResult r = list_[i]->Debug(code);
    Json item = r.report.is_null() ? Json::object() : std::move(r.report);
    if (tolerant_) {
      if (allow_[i] != 0) item["e"] = true;
      if (r.pass) {
        item["k"] = true;
      } else {
        all_tolerable = all_tolerable && allow_[i] != 0;
        if (allow_[i] != 0) ++faults;
      }
    } else {
      if (r.pass) item["k"] = true;
      pass = pass && r.pass;
    }
    items.push_back(std::move(item));
  }
  if (tolerant_) {
    pass = all_tolerable && range_.In(faults);
    report["f"] = fmt::format("{}={}", range_.String(), faults);
  }
  if (args_ && args_->info != nullptr) report["i"] = *args_->info;
  if (args_ && !args_->method.empty()) report["m"] = args_->method;
  report["v"] = std::move(items);
  return {std::move(report), pass};
}

void FilterGroup::AfterExecute() {
  for (const std::unique_ptr<Module>& child : list_) child->AfterExecute();
}

void FilterRoot::ExecuteMulti(codes::FCode& set) {
  // Each child finishes the whole set before the next starts, so a step that reorders the set
  // works on the survivors of those before it.
  for (const std::unique_ptr<Module>& child : children()) child->ExecuteMulti(set);
  args_->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter
