/*
 * Drives the single-match sources with bet texts: reading and refusing them, reading a stored set
 * back after another ticket has become the latest, and using one source from several threads. Read
 * folds N, the keys, the code count and the first text, or else the error message, into one
 * string, so accepted and refused tickets fit in the same table.
 */
#include "filter/dc/source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "codec/dc/spf/spf.h"
#include "lib/error.h"

namespace kelto::filter::dc {
namespace {

const char* const kTicket = "SPF|001=3/1,002=0,003=1|2*1|1";
// Three rows of three numbers, one row for each match of kTicket.
const char* const kNine = "1.50 3.20 5.00 2.10 3.00 3.30 1.80 3.40 4.20";

const codec::dc::spf::Codec& CodecOf(const codes::FCode& set) {
  // Cast by reference, so a set on another codec throws std::bad_cast instead of yielding a null
  // pointer.
  return dynamic_cast<const codec::dc::spf::Codec&>(set.codec());
}

// "<N> <keys> <codes> <first text>" or the error of NewFile.
std::string Read(const Filter& source, const Json& params) {
  try {
    codes::FCode set = source.NewFile(params);
    const codec::dc::spf::Codec& c = CodecOf(set);
    std::string keys;
    for (const std::string& k : c.ID()) keys += (keys.empty() ? "" : ",") + k;
    return std::to_string(c.N()) + " " + keys + " " + std::to_string(set.Count()) + " " +
           set.Text(0);
  } catch (const Error& e) {
    return e.what();
  }
}

Json Params(const Json& co, const Json& sp) {
  Json p = Json::object();
  // A null argument leaves the key out, so the table can tell a missing value from an empty
  // string.
  if (!co.is_null()) p["co"] = co;
  if (!sp.is_null()) p["sp"] = sp;
  return p;
}

TEST(SingleMatchSourceTest, ReadsTheBetText) {
  const Filter spf("SPF", true);
  const Filter sf("SF", false);
  struct Case {
    const Filter* source;
    Json co;
    Json sp;
    const char* want;
  };
  // Accepted tickets come back normalised: 3/1 prints as 1/3, and an empty last field as 1. The
  // short SP texts fail at different steps: "1 2 3 4" does not divide into rows of three and is
  // refused by the SP reader, while "1.5 3.2 5.0" is one good row, too few for a pass size of 2.
  const Case cases[] = {
      {&spf, kTicket, kNine, "2 001,002,003 1 SPF|001=1/3,002=0,003=1|2*1|1"},
      {&spf, "SPF|001=3,002=0|2*1|", "1 2 3 4 5 6", "2 001,002 1 SPF|001=3,002=0|2*1|1"},
      {&spf, "SPF|001=3/1,002=0,003=1|16*1|1", kNine, "不支持串方式: 16"},
      {&spf, "SPF|001=3/1,002=0,003=1|0*1|1", kNine, "不支持串方式: 0"},
      {&spf, "SPF|001=3/1,002=0,003=1|2-1|1", kNine,
       "不支持的号码格式: SPF|001=3/1,002=0,003=1|2-1|1"},
      {&spf, "3,1,0", kNine, "不支持的号码格式: 3,1,0"},
      {&spf, kTicket, nullptr, "无效SP: 无效数据"},
      {&spf, kTicket, "", "无效SP: 无效数据"},
      {&spf, kTicket, "1 2 3 4", "无效SP: 无效赔率1\t2\t3\t4"},
      {&spf, kTicket, "1.5 3.2 5.0", "无效SP数据"},
      // N rows are enough for the source; the SP conditions check the rest.
      {&spf, kTicket, "1 2 3 4 5 6", "2 001,002,003 1 SPF|001=1/3,002=0,003=1|2*1|1"},
      {&spf, nullptr, kNine, "无效单场胜平负号码"},
      {&spf, "", kNine, "无效单场胜平负号码"},
      {&spf, Json::array({kTicket}), kNine, "无效单场胜平负号码"},
      {&sf, "SF|001=3/0,002=0|2*1|1", nullptr, "2 001,002 1 SF|001=0/3,002=0|2*1|1"},
      {&sf, nullptr, nullptr, "无效单场胜负号码"},
      // The options of one match stay one match's, however many there are.
      {&spf, "SPF|286=1/0|1*1|1", "1.5 3.2 5.0", "1 286 1 SPF|286=0/1|1*1|1"},
      {&spf, "SPF|286=3/1/0|1*1|1", "1.5 3.2 5.0", "1 286 1 SPF|286=0/1/3|1*1|1"},
      {&sf, "SF|7=3/0|1*1|1", nullptr, "1 7 1 SF|7=0/3|1*1|1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(*c.source, Params(c.co, c.sp)), c.want) << c.co;
}

TEST(SingleMatchSourceTest, StoredSetKeepsItsOwnTicket) {
  const Filter source("SPF", true);
  codes::FCode two = source.NewFile(Params(kTicket, kNine));
  const std::string stored = two.Bytes();
  const std::string text = two.Text(0);
  // Another ticket becomes the most recent one.
  source.NewFile(Params("SPF|101=3,102=1,103=0,104=3|3*1|1", "1 2 3 4 5 6 7 8 9 1 2 3"));
  // Shows that the second ticket has replaced the first, so the N of 2 read back below can come
  // only from the stored bytes.
  EXPECT_EQ(source.Last().n, 3);

  codes::FCode back = source.NewCode();
  back.ReadFrom(stored);
  EXPECT_EQ(CodecOf(back).N(), 2);
  EXPECT_EQ(CodecOf(back).ID(), (std::vector<std::string>{"001", "002", "003"}));
  EXPECT_EQ(back.Text(0), text);

  // A set stored without a ticket takes the most recent one.
  codes::FCode plain = source.NewCode();
  // One outcome per match, in the order of the latest ticket's four keys: 3, 1, 0 and 3 go to 101,
  // 102, 103 and 104.
  plain.LoadString("3103\n");
  EXPECT_EQ(CodecOf(plain).N(), 3);
  EXPECT_EQ(plain.Text(0), "SPF|101=3,102=1,103=0,104=3|3*1|1");
}

TEST(SingleMatchSourceTest, ConcurrentTicketsNeverMix) {
  const Filter source("SPF", true);
  const Json a = Params(kTicket, kNine);
  const Json b = Params("SPF|101=3,102=1,103=0,104=3|3*1|1", "1 2 3 4 5 6 7 8 9 1 2 3");
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  std::thread reader([&] {
    while (!stop) {
      const codes::FCode set = source.NewCode();
      const codec::dc::spf::Codec& c = CodecOf(set);
      // Ticket a has N 2 with three keys and ticket b N 3 with four, so N 2 with four keys would
      // be a mixed pair. N is 0 until the first ticket is stored.
      const size_t want = c.N() == 2 ? 3 : c.N() == 3 ? 4 : 0;
      if (c.N() != 0 && c.ID().size() != want) ++mixed;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < 2000; ++i) {
        const codes::FCode set = source.NewFile(w == 0 ? a : b);
        // The returned set must carry its own request's N even when the other writer has stored
        // its ticket in between.
        if (CodecOf(set).N() != (w == 0 ? 2 : 3)) ++mixed;
      }
    });
  }
  for (std::thread& t : writers) t.join();
  // Set after the writers have finished, so the reader keeps sampling for as long as tickets
  // change.
  stop = true;
  reader.join();
  EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace kelto::filter::dc
