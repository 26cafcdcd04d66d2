#pragma once

// The football odds indicators of the 14-match pool chart (game 6): values of a drawn result
// code against the odds document of its issue ("<issue>_1.o", bucket "o" of game 6's document
// store): sums and products of the drawn results' odds, agreement of the result with the odds
// ranks (rank 0 the favourite, 1 the second, 2 the outsider), and the rank of the drawn
// combination among all combinations ordered by odds product (the odds-order index of the odds
// conditions), cached in DefaultCache.
//
// Every indicator throws kelto::Error on failure: "找不到查询的内容" without a document, the
// odds model's error for a bad one, the draw database's error when game 6's store cannot be
// opened. A code byte other than 0, 1, 3, 254 and 255 counts as not played.
//
// Thread-safety: Odds keeps nothing between calls; any number of workers may call it at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/table.h"
#include "db/cache.h"
#include "features/sfc/metrics.h"
#include "features/sfc/odds.h"

namespace kelto::chart::sfc {

using Spf = features::sfc::Spf;

// The cached rank of one issue, mode and position list: MessagePack map {"h": hash, "v": rank}.
struct CacheOddsID {
  uint64_t hash = 0;
  uint64_t value = 0;

  std::string Encode() const;
  // False for bytes that are not such a map.
  bool Decode(std::string_view bytes);
  // 64-bit FNV-1 of the code bytes, the issue in decimal and the odds document's bytes.
  static uint64_t Fnv(int64_t issue, Bytes code, std::string_view document);
};

// The key "oid_<issue>_<mode>_<positions joined by ,>".
std::string OddsIndexKey(int64_t issue, int64_t mode, const std::vector<int64_t>& positions);

class Odds {
 public:
  // `storage` gives game 6's document store or throws the database's error.
  explicit Odds(std::function<db::Storage&()> storage) : storage_(std::move(storage)) {}

  // The odds document's bytes of the issue.
  std::string Document(int64_t issue) const;
  // The issue's odds of exactly 14 matches.
  Spf FOdds(int64_t issue) const;

  // Hits of rank k's code; hits of k minus hits of m; the sum of rank k's results over its hits.
  double FScm(int64_t issue, Bytes code, int k) const;
  double FScmDiff(int64_t issue, Bytes code, int k, int m) const;
  double FScmSum(int64_t issue, Bytes code, int k) const;
  // Longest run of agreement / disagreement with rank k (255 agrees with no rank).
  double FScmLdMax(int64_t issue, Bytes code, int k) const {
    return FScmMetric(issue, code, k, features::sfc::LdMax);
  }
  double FScmLcMax(int64_t issue, Bytes code, int k) const {
    return FScmMetric(issue, code, k, features::sfc::LcMax);
  }
  // Largest / smallest gap between agreements with rank k.
  double FScmJgMax(int64_t issue, Bytes code, int k) const {
    return FScmMetric(issue, code, k, features::sfc::JgMaxF);
  }
  double FScmJgMin(int64_t issue, Bytes code, int k) const {
    return FScmMetric(issue, code, k, features::sfc::JgMinF);
  }
  // Longest run of matches whose result is one of ranks k and m.
  double FScm2LdMax(int64_t issue, Bytes code, int k, int m) const;
  // An odds metric of the odds conditions (plh, plh.s, …, stddev.pl) of the drawn code.
  double FMetric(int64_t issue, Bytes code, features::sfc::OddsFn f) const;
  // The rank of the drawn combination on the positions (1-based; mode 1 odds order, 0 match
  // order), from DefaultCache when its record's hash matches.
  double FOddsIndex(int64_t issue, Bytes code, const std::vector<int64_t>& positions,
                    int64_t mode) const;

 private:
  using RankMetric = int64_t (*)(features::sfc::Outcomes rank, features::sfc::Outcomes code);
  // The metric of rank k's code against the code, every byte but 0, 1, 3, 254, 255 read as 254.
  double FScmMetric(int64_t issue, Bytes code, int k, RankMetric metric) const;

  std::function<db::Storage&()> storage_;
};

}  // namespace kelto::chart::sfc
