#include "omit/hit.h"

#include <mutex>

namespace kelto::omit {
namespace {

// Free lists under one lock. Lists beyond the cap are freed when handed back, so the pool never
// holds more than a few parallel folds need.
constexpr size_t kMaxFree = 64;

struct Pool {
  std::mutex mu;
  std::vector<std::vector<int>> free;
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: buffers may be handed back at exit
  return *pool;
}

void HandBack(std::vector<int>& v) {
  if (v.capacity() == 0) return;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mu);
  if (pool.free.size() < kMaxFree) pool.free.push_back(std::move(v));
  v = {};
}

}  // namespace

OmitBuffer::~OmitBuffer() { HandBack(v_); }

OmitBuffer& OmitBuffer::operator=(OmitBuffer&& other) noexcept {
  if (this != &other) {
    HandBack(v_);
    v_ = std::move(other.v_);
  }
  return *this;
}

OmitBuffer GetOmitBuffer(size_t n) {
  OmitBuffer b;
  {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mu);
    if (!pool.free.empty()) {
      b.v_ = std::move(pool.free.back());
      pool.free.pop_back();
    }
  }
  b.v_.assign(n, 1);
  return b;
}

}  // namespace kelto::omit
