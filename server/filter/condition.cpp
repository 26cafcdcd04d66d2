/*
 * Reads condition nodes out of parsed JSON and recycles their records through one mutex-guarded
 * free list. Unmarshal stores pointers into the JSON instead of copies. A record is reset on its
 * way into the pool, so GetCondition can hand it out as it is, and FilterParams takes its root
 * record from there.
 */
#include "filter/condition.h"

#include <mutex>
#include <vector>

#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter {

void Tolerance::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  if (v->is_boolean()) {
    check = v->get<bool>();
    return;
  }
  check = IsTrue(Member(v, "c"));
  range.Unmarshal(Member(v, "r"));
}

void Condition::Unmarshal(const Json* node) {
  if (node == nullptr) throw Error("无效过滤参数");
  method = TextOf(Member(node, "m"));
  info = Member(node, "i");
  params = Member(node, "p");
  disable = IsTrue(Member(node, "d"));
  error.Unmarshal(Member(node, "e"));
}

void Condition::Reset() {
  params = nullptr;
  info = nullptr;
  method.clear();
  name.clear();
  error.Reset();
  remain_count.store(0, std::memory_order_relaxed);
  disable = false;
}

namespace {

struct Pool {
  static constexpr size_t kKeep = 4096;
  std::mutex mu;
  std::vector<std::unique_ptr<Condition>> free;
};

Pool& ThePool() {
  // Never deleted, so records can still come back while static objects are being destroyed at
  // exit.
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

std::unique_ptr<Condition> GetCondition() {
  Pool& p = ThePool();
  {
    std::lock_guard lock(p.mu);
    if (!p.free.empty()) {
      std::unique_ptr<Condition> c = std::move(p.free.back());
      p.free.pop_back();
      return c;
    }
  }
  return std::make_unique<Condition>();
}

void PutCondition(std::unique_ptr<Condition> c) {
  if (c == nullptr) return;
  c->Reset();
  Pool& p = ThePool();
  std::lock_guard lock(p.mu);
  // With 4096 records already kept, the pool takes no more and this one is destroyed with c.
  if (p.free.size() < Pool::kKeep) p.free.push_back(std::move(c));
}

void FilterParams::Unmarshal(const Json& params) {
  root = &params;
  cn = GetCondition();
  cn->Unmarshal(Member(params, "cn"));
}

}  // namespace kelto::filter
