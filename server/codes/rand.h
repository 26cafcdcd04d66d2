#pragma once

// The engine's small random generator (32-bit xorshift) and the random-pick request.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "lib/json.h"

namespace kelto::codes {

// Permutes n items by calling a swap of two indexes.
class Shuffler {
 public:
  virtual ~Shuffler() = default;
  virtual void Shuffle(int64_t n, const std::function<void(size_t, size_t)>& swap) = 0;
};

// A clock-derived 32-bit seed: the low 32 bits of the nanoseconds since the Unix epoch XOR the
// high 32 bits.
uint32_t GetRandomUint32();

// Marsaglia's 32-bit xorshift generator with the shift triple 13, 17, 5. A state of 0 means
// unseeded; the first draw of an unseeded generator seeds it from the clock. Repeatable for a
// given seed; not for secrets. Not thread-safe: one task at a time.
class Rand : public Shuffler {
 public:
  // Sets the state; 0 leaves the generator unseeded.
  void Seed(uint32_t x) { x_ = x; }
  uint32_t state() const { return x_; }

  uint32_t Uint32() {
    while (x_ == 0) x_ = GetRandomUint32();
    uint32_t x = x_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    x_ = x;
    return x;
  }
  // A number in 0..n-1 (0 for n 0): n times the next draw, shifted right by 32.
  uint32_t Uint32n(uint32_t n) { return static_cast<uint32_t>((uint64_t{n} * Uint32()) >> 32); }
  // Fisher-Yates from the last index down; throws kelto::Error for a negative n.
  void Shuffle(int64_t n, const std::function<void(size_t, size_t)>& swap) override;
  // Fills out with distinct numbers from base to base + n - 1; leaves out untouched when n is
  // smaller than its length.
  void Randomizer(uint32_t n, std::span<uint8_t> out, uint8_t base);
  // As Randomizer, with the bankers in the first places and never drawn again.
  void RandomizerDan(uint32_t n, std::span<uint8_t> out, std::span<const uint8_t> dan,
                     uint8_t base);

 private:
  uint32_t x_ = 0;
};

// A random permutation of 0..count-1 drawn with the shuffler.
std::vector<int64_t> RandomId(Shuffler& shuffler, int64_t count);
inline std::vector<int64_t> RandomId(Rand& r, int64_t count) {
  return RandomId(static_cast<Shuffler&>(r), count);
}

// A random-pick request (wire object "r"). Belongs to one task at a time.
struct Randomizer {
  int64_t count = 0;           // "c": number of tickets
  uint8_t len = 0;             // "n": numbers per ticket
  std::vector<uint8_t> value;  // "v": pool to pick from; empty = the game's whole range
  Rand r;                      // unseeded: each request draws another sequence
  int64_t ct = 0;              // "t": mode of the seeded number-set tools
  std::vector<uint8_t> dan;    // "d": bankers every ticket contains

  // True when the request can be served: no pool, or fewer tickets than pool numbers.
  bool Ok() const { return value.empty() || count < static_cast<int64_t>(value.size()); }
  // Fills the record from the JSON value of "r"; throws kelto::Error on invalid requests.
  void Unmarshal(const Json& v);
};

}  // namespace kelto::codes
