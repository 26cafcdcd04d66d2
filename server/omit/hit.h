#pragma once

// Omission categories ("遗漏" of a digit at one position, of a sum value, of a shape, ...) and
// the pool of hit vectors they fill, one per draw.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codes/buffer.h"

namespace kelto::omit {

// A hit vector: one entry per element of a category, 0 for every element a draw contains and 1
// for the others. Lists come from a process-wide pool (GetOmitBuffer); the destructor hands the
// list back, so a fold over many draws allocates no list per draw. Move-only; one task at a time.
class OmitBuffer {
 public:
  OmitBuffer() = default;
  ~OmitBuffer();
  OmitBuffer(OmitBuffer&& other) noexcept : v_(std::move(other.v_)) {}
  OmitBuffer& operator=(OmitBuffer&& other) noexcept;
  OmitBuffer(const OmitBuffer&) = delete;
  OmitBuffer& operator=(const OmitBuffer&) = delete;

  size_t size() const { return v_.size(); }
  int* data() { return v_.data(); }
  const int* data() const { return v_.data(); }
  int& operator[](size_t i) { return v_[i]; }
  int operator[](size_t i) const { return v_[i]; }

 private:
  friend OmitBuffer GetOmitBuffer(size_t n);
  std::vector<int> v_;
};

// A list of n entries, all 1, from the pool (a new one when the pool is empty). Taking and
// handing back are safe from any task.
OmitBuffer GetOmitBuffer(size_t n);

// One omission category of one game. An element is named by its index 0 … Len() − 1.
// Implementations hold no mutable state: one instance serves many tasks at once.
class Hit {
 public:
  virtual ~Hit() = default;
  // The category's storage name, unique within the game ("dw1", "hz").
  virtual std::string Bucket() const = 0;
  // Theoretical cycle: how many draws apart the element comes up on average.
  virtual double Cycle(size_t element) const = 0;
  // The hit vector of one draw (its code as the game's codec parses it): exactly Len() entries,
  // taken with GetOmitBuffer(Len()) and set to 0 for the elements the draw contains.
  virtual OmitBuffer Hits(codes::CodeView draw) const = 0;
  // The record key of an issue number: its decimal text, "-" before a negative one.
  virtual std::string Key(int64_t n) const { return std::to_string(n); }
  // Number of elements; constant for a category.
  virtual size_t Len() const = 0;
  // How many codes of the game's code space fall in the element's class ("号码注数").
  virtual int64_t Num(size_t element) const = 0;
};

}  // namespace kelto::omit
