#include "codes/rand.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "lib/error.h"

namespace kelto::codes {

uint32_t GetRandomUint32() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  uint64_t u = static_cast<uint64_t>(ns);
  return static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32);
}

void Rand::Shuffle(int64_t n, const std::function<void(size_t, size_t)>& swap) {
  if (n < 0) throw Error("invalid argument to Shuffle");
  for (int64_t i = n - 1; i > 0; --i) {
    uint32_t j = Uint32n(static_cast<uint32_t>(i + 1));
    swap(static_cast<size_t>(i), j);
  }
}

void Rand::Randomizer(uint32_t n, std::span<uint8_t> out, uint8_t base) {
  if (n < out.size()) return;
  std::vector<bool> taken(n, false);
  for (uint8_t& slot : out) {
    uint32_t v;
    do {
      v = Uint32n(n);
    } while (taken[v]);
    slot = static_cast<uint8_t>(v + base);
    taken[v] = true;
  }
}

void Rand::RandomizerDan(uint32_t n, std::span<uint8_t> out, std::span<const uint8_t> dan,
                         uint8_t base) {
  if (n < out.size()) return;
  std::vector<bool> taken(n, false);
  // Bankers beyond the output or outside the range are kept where they fit and otherwise
  // ignored, so the draw below always finds free numbers.
  size_t placed = std::min(dan.size(), out.size());
  size_t free_count = n;
  for (size_t j = 0; j < placed; ++j) {
    out[j] = dan[j];
    uint32_t v = static_cast<uint8_t>(dan[j] - base);
    if (v < n && !taken[v]) {
      taken[v] = true;
      --free_count;
    }
  }
  for (size_t i = placed; i < out.size(); ++i) {
    if (free_count == 0) {
      // Only repeated bankers can exhaust the range; reuse the range rather than loop forever.
      std::fill(taken.begin(), taken.end(), false);
      free_count = n;
    }
    uint32_t v;
    do {
      v = Uint32n(n);
    } while (taken[v]);
    out[i] = static_cast<uint8_t>(v + base);
    taken[v] = true;
    --free_count;
  }
}

std::vector<int64_t> RandomId(Shuffler& shuffler, int64_t count) {
  std::vector<int64_t> ids(static_cast<size_t>(std::max<int64_t>(count, 0)));
  std::iota(ids.begin(), ids.end(), int64_t{0});
  shuffler.Shuffle(count, [&](size_t i, size_t j) { std::swap(ids[i], ids[j]); });
  return ids;
}

namespace {

int64_t IntOr0(const Json& v, const char* key) {
  auto it = v.find(key);
  if (it == v.end() || !it->is_number_integer()) return 0;
  return it->is_number_unsigned() ? static_cast<int64_t>(it->get<uint64_t>()) : it->get<int64_t>();
}

// Elements of an integer array, each cut to its low 8 bits; a missing key or a value that is not
// an array gives an empty list.
std::vector<uint8_t> ByteArrayOf(const Json& v, const char* key) {
  std::vector<uint8_t> out;
  auto it = v.find(key);
  if (it == v.end() || !it->is_array()) return out;
  out.reserve(it->size());
  for (const Json& e : *it) {
    if (!e.is_number_integer()) {
      throw Error(fmt::format("数组元素不是整数: {}", e.dump()));
    }
    out.push_back(static_cast<uint8_t>(e.get<int64_t>()));
  }
  return out;
}

}  // namespace

void Randomizer::Unmarshal(const Json& v) {
  if (v.is_null() || v.is_discarded()) throw Error("无效过滤参数");
  count = IntOr0(v, "c");
  len = static_cast<uint8_t>(IntOr0(v, "n"));
  ct = IntOr0(v, "t");
  value = ByteArrayOf(v, "v");
  dan = ByteArrayOf(v, "d");
  if (dan.size() >= len) throw Error("胆码个数不能≥号码个数");
  if (!value.empty() && !dan.empty()) {
    std::erase_if(value,
                  [&](uint8_t x) { return std::find(dan.begin(), dan.end(), x) != dan.end(); });
    if (value.empty()) throw Error("已选号码去除胆码为空");
  }
}

}  // namespace kelto::codes
