#pragma once

// The seeded number sets: one entry's ticket with its back-test over the game's recent draws,
// and the tickets of a list of entries.
//
// Thread-safety: a Calc serves any number of tasks at once. Its map of games is guarded by one
// lock; each game's history is loaded under the game's own lock and only read afterwards.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code.h"
#include "lib/json.h"
#include "tools/pick/calc.h"

namespace kelto::tools::pick {

// The back-test of one entry over the history draws, newest first.
struct Stats {
  double ar = 0, ab = 0, hrr = 0, hrb = 0;
  std::string rr, rb;
  int64_t c = 0;
  std::vector<int64_t> br, bb;
  struct Kv {
    int64_t k = 0;
    int a = 0, b = 0;
  };
  std::vector<Kv> h;
  int64_t n = 0;

  Json ToJson() const;
};

// The accumulator of Stats.
class StatsCalc {
 public:
  explicit StatsCalc(const ICalc& calc);
  void Add(int64_t issue, int hit);
  Stats Build(int64_t count) const;

 private:
  int len_r_, len_b_;
  int r_lo_, r_hi_ = 0, b_lo_, b_hi_ = 0;
  int64_t sum_r_ = 0, sum_b_ = 0, draws_ = 0;
  std::vector<int64_t> bar_r_, bar_b_;
  std::vector<Stats::Kv> line_;
};

// One game: its generator and its back-test history (at most 100 draws in bitmask form).
class Media {
 public:
  Media(int64_t game, const Env& env);
  const ICalc& calc() const { return *calc_; }
  const codes::Code& codec() const { return *codec_; }
  // The back-test of the request and seed; "无效奖号" without a usable history draw.
  Stats Back(const codes::Randomizer& pick, int64_t seed);
  // The ticket for the seed, issue and request.
  codes::ByteBuffer Ticket(int64_t seed, int64_t issue, const codes::Randomizer& pick) const;

 private:
  void LoadHistory();  // under mu_

  const int64_t game_;
  const Env& env_;
  std::unique_ptr<ICalc> calc_;
  std::shared_ptr<codes::Code> codec_;
  std::mutex mu_;
  bool loaded_ = false;
  std::vector<codes::ByteBuffer> codes_;
  std::vector<int64_t> issues_;
};

class Calc {
 public:
  // The environment must outlive the service.
  explicit Calc(const Env& env) : env_(env) {}

  // POST /v1/tools/media/{id}: {"s", "r", "i"} → {"v" ticket, "s" Stats}.
  Json MediaHandler(int64_t game, std::string_view body);
  // POST /v1/tools/media/create/{id}: {"q" [{"s", "r"}], "i", "r"} → [{"s", "c", "r"}] or null.
  Json CreateHandler(int64_t game, std::string_view body);
  // The game's record, made on first use; kUnsupported for a game without a generator.
  Media& Load(int64_t game);

 private:
  const Env& env_;
  std::mutex lock_;
  std::map<int64_t, std::unique_ptr<Media>> games_;
};

}  // namespace kelto::tools::pick
