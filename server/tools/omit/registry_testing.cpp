/*
 * Builds chart registries with simple omission categories for tests. Each definition function adds
 * its game's keys to a registry, pairing a Hit with a header whose labels run in the same order as
 * the Hit's items. Given a draw, a Hit takes a buffer with one entry per item and sets the entries
 * of the items it finds to 0, leaving the others as GetOmitBuffer delivered them. StandInCharts
 * binds the definitions to their games.
 */
#include "tools/omit/registry_testing.h"

#include <fmt/format.h>

#include <mutex>

#include "codec/register.h"
#include "lot/id.h"
#include "omit/position.h"
#include "tools/omit/kl8_2m.h"

namespace kelto::tools::omit::testing {
namespace {

using kelto::omit::GetOmitBuffer;
using kelto::omit::OmitBuffer;

// The numbers 1 … count found in bytes [first, first + size) of the decimal draw.
class NumberHit final : public kelto::omit::Hit {
 public:
  NumberHit(std::string bucket, size_t first, size_t size, size_t count)
      : bucket_(std::move(bucket)), first_(first), size_(size), count_(count) {}
  std::string Bucket() const override { return bucket_; }
  // One of 33 numbers with 6 drawn comes up once in 33 / 6 = 5.5 draws on average; the index is
  // ignored because this holds for each number alike.
  double Cycle(size_t) const override { return static_cast<double>(count_) / size_; }
  OmitBuffer Hits(codes::CodeView draw) const override {
    OmitBuffer hits = GetOmitBuffer(count_);
    // The draw's length bounds the loop as well, so a draw shorter than the zone is read to its
    // end only.
    for (size_t i = first_; i < first_ + size_ && i < draw.Len(); ++i) {
      const uint8_t n = draw[i];
      // Number n belongs to entry n − 1. The range test keeps other byte values from writing
      // outside the buffer.
      if (n >= 1 && n <= count_) hits[n - 1] = 0;
    }
    return hits;
  }
  size_t Len() const override { return count_; }
  int64_t Num(size_t) const override { return 1; }

 private:
  const std::string bucket_;
  const size_t first_, size_, count_;
};

// The 3,160 pairs of the 20 numbers of a keno draw, in KenoPairs order.
class PairHit final : public kelto::omit::Hit {
 public:
  std::string Bucket() const override { return "2m"; }
  // 20 drawn numbers form 20 · 19 / 2 = 190 of the 3,160 pairs, so a pair comes up about once in
  // 16.6 draws.
  double Cycle(size_t) const override { return 3160.0 / 190; }
  OmitBuffer Hits(codes::CodeView draw) const override {
    OmitBuffer hits = GetOmitBuffer(Len());
    // 81 entries let a number serve as its own index; entry 0 stays unused.
    bool in[81] = {};
    for (size_t i = 0; i < draw.Len(); ++i) {
      if (draw[i] >= 1 && draw[i] <= 80) in[draw[i]] = true;
    }
    size_t k = 0;
    for (int a = 1; a <= 80; ++a) {
      // k advances for each pair, found or not, which keeps it in step with the pair order: (1, 2)
      // is 0 and (2, 3) is 79.
      for (int b = a + 1; b <= 80; ++b, ++k) {
        if (in[a] && in[b]) hits[k] = 0;
      }
    }
    return hits;
  }
  size_t Len() const override { return 3160; }
  int64_t Num(size_t) const override { return 1; }
};

chart::ChartItem Header(std::string title, std::vector<std::string> labels) {
  chart::ChartItem h;
  h.title = std::move(title);
  h.sub_title = std::move(labels);
  h.stat = chart::kTsLh;
  h.width = 1.0f;
  return h;
}

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) out.push_back(fmt::format("{:02d}", n));
  return out;
}

std::vector<std::string> Digits() {
  std::vector<std::string> out;
  for (int d = 0; d <= 9; ++d) out.push_back(std::to_string(d));
  return out;
}

void AddNumbers(chart::Utils& u, const std::string& key, std::string title, size_t first,
                size_t size, int count) {
  const chart::ChartItem header = Header(std::move(title), Numbers(count));
  // The key doubles as the bucket name of the category.
  u.AddOmitFunc(key, std::make_shared<NumberHit>(key, first, size, count), &header);
}

// positions must not exceed the five titles. Both callers pass 10^(positions − 1) as num, the
// number of codes that share one fixed digit: 100 for three positions, 10000 for five.
void AddPositions(chart::Utils& u, size_t positions, int64_t num) {
  static const char* kTitles[] = {"第一位", "第二位", "第三位", "第四位", "第五位"};
  for (size_t i = 0; i < positions; ++i) {
    const chart::ChartItem header = Header(kTitles[i], Digits());
    u.AddOmitFunc(fmt::format("dw{}", i + 1),
                  std::make_shared<kelto::omit::OmitHitDw>(static_cast<int64_t>(i), positions, num),
                  &header);
  }
}

void Ssq(chart::Utils& u) {
  AddNumbers(u, "qq", "红球", 0, 6, 33);
  // The blue ball is the single byte after the six red ones, so its zone starts at 6 and has size
  // 1.
  AddNumbers(u, "hq", "蓝球", 6, 1, 16);
}

void Kl8(chart::Utils& u) {
  AddNumbers(u, "qq", "号码", 0, 20, 80);
  const chart::ChartItem header = Header("二码", KenoPairs());
  u.AddOmitFunc("2m", std::make_shared<PairHit>(), &header);
}

void P3(chart::Utils& u) { AddPositions(u, 3, 100); }
void P5(chart::Utils& u) { AddPositions(u, 5, 10000); }

}  // namespace

std::unique_ptr<chart::Charts> StandInCharts() {
  static std::once_flag once;
  // The flag is shared by all calls, so this function registers the codecs once however many
  // fixtures ask for charts.
  std::call_once(once, [] { codec::RegisterCodecs(); });
  return std::make_unique<chart::Charts>(std::map<chart::GameId, chart::Definition>{
      {lot::kSsq, Ssq}, {lot::kKl8, Kl8}, {lot::k3d, P3}, {lot::kP3, P3}, {lot::kP5, P5}});
}

}  // namespace kelto::tools::omit::testing
