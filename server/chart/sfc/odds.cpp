/*
 * Computes numbers that compare a drawn code with the odds document of its issue. The FScm family
 * and FMetric copy the code into a Clean, load and decode the document through FOdds and hand both
 * to a metric of features::sfc. FOddsIndex instead ranks from the raw document bytes and keeps its
 * result in the default cache, where a hash tells whether a stored rank still belongs to the same
 * input. Odds keeps no document, so each call reads it again.
 */
#include "chart/sfc/odds.h"

#include <fmt/format.h>

#include <array>
#include <msgpack.hpp>

#include "codec/sfc/odds/odds.h"
#include "features/sfc/metrics.h"
#include "features/sfc/odds_sort.h"
#include "lib/error.h"
#include "lib/lists.h"
#include "sync/default_cache.h"

namespace kelto::chart::sfc {

namespace {

namespace fm = features::sfc;

// The code with every byte other than 0, 1, 3, 254 and 255 read as 254.
struct Clean {
  std::array<uint8_t, 255> b;
  size_t n;
  // Bytes past the 255th are dropped, which keeps the writes inside b, and only the first n
  // entries of b are set. The code 3, 2, 1 becomes 3, 254, 1.
  explicit Clean(Bytes code) : n(std::min<size_t>(code.size(), 255)) {
    for (size_t i = 0; i < n; ++i) {
      const uint8_t v = code[i];
      b[i] = v == 0 || v == 1 || v == 3 || v == 254 || v == 255 ? v : 254;
    }
  }
  // The view points into b, so the Clean has to outlive it; the methods below keep it in a local
  // until the metric returns.
  Bytes View() const { return {b.data(), n}; }
};

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Multiplying before the xor is what makes this FNV-1; the other order is FNV-1a and would no
// longer match stored hashes. The product wraps modulo 2^64, as the hash requires. Passing the
// previous result as h continues the same stream, and empty bytes return h unchanged.
uint64_t Fnv1(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h *= kFnvPrime;
    h ^= c;
  }
  return h;
}

}  // namespace

std::string CacheOddsID::Encode() const {
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> pk(buf);
  pk.pack_map(2);
  pk.pack(std::string("h"));
  pk.pack(hash);
  pk.pack(std::string("v"));
  pk.pack(value);
  return std::string(buf.data(), buf.size());
}

// Fields are stored as they are found, so a false result may leave hash or value already changed.
// Unknown keys and negative or non-integer values are skipped, a repeated key keeps its last
// value, and malformed bytes end in the catch.
bool CacheOddsID::Decode(std::string_view bytes) {
  try {
    msgpack::object_handle oh = msgpack::unpack(bytes.data(), bytes.size());
    const msgpack::object& o = oh.get();
    if (o.type != msgpack::type::MAP) return false;
    bool h = false, v = false;
    for (uint32_t i = 0; i < o.via.map.size; ++i) {
      const msgpack::object_kv& kv = o.via.map.ptr[i];
      if (kv.key.type != msgpack::type::STR || kv.val.type != msgpack::type::POSITIVE_INTEGER) {
        continue;
      }
      const std::string key = kv.key.as<std::string>();
      if (key == "h") {
        hash = kv.val.as<uint64_t>();
        h = true;
      } else if (key == "v") {
        value = kv.val.as<uint64_t>();
        v = true;
      }
    }
    return h && v;
  } catch (const std::exception&) {
    return false;
  }
}

uint64_t CacheOddsID::Fnv(int64_t issue, Bytes code, std::string_view document) {
  uint64_t h =
      Fnv1(kFnvOffset, std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
  h = Fnv1(h, std::to_string(issue));
  return Fnv1(h, document);
}

std::string OddsIndexKey(int64_t issue, int64_t mode, const std::vector<int64_t>& positions) {
  return fmt::format("oid_{}_{}_{}", issue, mode, JoinInts(positions, ","));
}

std::string Odds::Document(int64_t issue) const {
  return storage_().Get(fmt::format("{}_1.o", issue)).value;
}

Spf Odds::FOdds(int64_t issue) const { return codec::sfc::odds::Sfc(Document(issue)); }

double Odds::FScm(int64_t issue, Bytes code, int k) const {
  const Clean c(code);
  return static_cast<double>(fm::FHit(FOdds(issue).Ott(k).B(), c.View()));
}

double Odds::FScmDiff(int64_t issue, Bytes code, int k, int m) const {
  const Clean c(code);
  const Spf odds = FOdds(issue);
  return static_cast<double>(fm::FHit(odds.Ott(k).B(), c.View()) -
                             fm::FHit(odds.Ott(m).B(), c.View()));
}

double Odds::FScmSum(int64_t issue, Bytes code, int k) const {
  const Clean c(code);
  // The rank code first: its own results are added over the hits.
  return static_cast<double>(fm::FSum(FOdds(issue).Ott(k).B(), c.View()));
}

double Odds::FScmMetric(int64_t issue, Bytes code, int k, RankMetric metric) const {
  const Clean c(code);
  return static_cast<double>(metric(FOdds(issue).Ott(k).B(), c.View()));
}

double Odds::FScm2LdMax(int64_t issue, Bytes code, int k, int m) const {
  const Clean c(code);
  return static_cast<double>(fm::LdMaxB(FOdds(issue).OttBin(k, m).B(), c.View()));
}

double Odds::FMetric(int64_t issue, Bytes code, fm::OddsFn f) const {
  const Clean c(code);
  return f(c.View(), fm::RankedOdds(FOdds(issue)));
}

// The document is read even on a cache hit because the hash covers it; a hit saves only the
// ranking. The key holds no code, so two codes with the same issue, mode and positions share one
// record. The hash decides whether that record answers, and on a mismatch the new rank overwrites
// it.
double Odds::FOddsIndex(int64_t issue, Bytes code, const std::vector<int64_t>& positions,
                        int64_t mode) const {
  const std::string document = Document(issue);
  const Clean c(code);
  const std::string key = OddsIndexKey(issue, mode, positions);
  const uint64_t hash = CacheOddsID::Fnv(issue, c.View(), document);
  sync::CacheHelper& cache = sync::DefaultCache();
  CacheOddsID record;
  if (std::optional<std::string> stored = cache.Get(key)) {
    if (record.Decode(*stored) && record.hash == hash) return static_cast<double>(record.value);
  }
  record.hash = hash;
  record.value = fm::SpfIndex(document, positions, c.View(), mode);
  try {
    cache.Set(key, record.Encode());
  } catch (const Error&) {
    // The cache may keep nothing (before it is opened); the rank stands without it.
  }
  return static_cast<double>(record.value);
}

}  // namespace kelto::chart::sfc
