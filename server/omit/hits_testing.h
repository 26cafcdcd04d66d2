#pragma once

// A category wrapper for tests that counts the draws folded through a category.

#include <atomic>
#include <string>

#include "omit/hit.h"

namespace kelto::omit::testing {

// Answers as `hit` does and counts the Hits calls. Safe from any task, like the category.
class Counting final : public Hit {
 public:
  explicit Counting(const Hit& hit) : hit_(hit) {}
  std::string Bucket() const override { return hit_.Bucket(); }
  double Cycle(size_t element) const override { return hit_.Cycle(element); }
  OmitBuffer Hits(codes::CodeView draw) const override {
    hits_.fetch_add(1, std::memory_order_relaxed);
    return hit_.Hits(draw);
  }
  std::string Key(int64_t n) const override { return hit_.Key(n); }
  size_t Len() const override { return hit_.Len(); }
  int64_t Num(size_t element) const override { return hit_.Num(element); }

  // Draws folded through this category so far.
  int64_t hits() const { return hits_.load(); }

 private:
  const Hit& hit_;
  mutable std::atomic<int64_t> hits_{0};
};

}  // namespace kelto::omit::testing
