/*
 * Tests TtlCache on a real file with a clock the tests set by hand, so expiry is checked to the
 * nanosecond without waiting. Beyond the public calls, the fixture opens the same file directly to
 * read or plant raw records. That is how the tests pin down the stored bytes, tell an entry
 * removed from disk from one merely not found, and feed the decoder bad input.
 */
#include "kv/ttl_cache.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kv/scratch_dir.h"
#include "lib/error.h"

namespace kelto::kv {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// A whole number of seconds, 0x5f5e1000, so an expiry at this moment takes the 32-bit timestamp
// form.
const TimePoint kStart = TimePoint(1600000000s);

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

// The bytes of a literal, embedded NULs included.
template <std::size_t N>
std::string B(const char (&literal)[N]) {
  // N counts the literal's closing NUL, which is left out.
  return std::string(literal, N - 1);
}

class TtlCacheTest : public ::testing::Test {
 protected:
  void Open() {
    // The clock reads now_ through this at each call, so assigning now_ moves time for a cache
    // that is already open.
    cache_ = TtlCache::NewFromPath(path_, [this] { return now_; });
  }
  void SetUp() override { Open(); }

  // Closes the cache and returns the raw bytes stored under key.
  std::optional<std::string> RawEntry(const std::string& key) {
    // The cache stays closed afterwards, so a test that goes on using it must call Open first.
    cache_->Close();
    auto file = File::Open(path_);
    return file->Get("a", key);
  }

  // Closes the cache, stores raw bytes under key and opens the cache again.
  void PutRaw(const std::string& key, const std::string& bytes) {
    cache_.reset();
    // The temporary File is destroyed at the end of this statement, before Open takes the path
    // again.
    File::Open(path_)->Put("a", key, bytes);
    Open();
  }

  ScratchDir dir_;
  std::string path_ = dir_ / "~1";
  TimePoint now_ = kStart;
  std::unique_ptr<TtlCache> cache_;
};

TEST_F(TtlCacheTest, EntryLivesUntilItsExpiryInclusive) {
  cache_->SetTimeout("k", "value", 60s);
  EXPECT_EQ(cache_->Get("k"), "value");
  now_ = kStart + 60s;
  EXPECT_EQ(cache_->Get("k"), "value");  // expiry equal to now
  now_ += 1ns;
  EXPECT_EQ(cache_->Get("k"), std::nullopt);
  // Reading the file directly shows that the entry is gone from disk; Get alone would return
  // nothing for an expired record too.
  EXPECT_EQ(RawEntry("k"), std::nullopt);  // the read reclaimed it
}

TEST_F(TtlCacheTest, SetLastsTwoHundredFiftySixDays) {
  cache_->Set("k", "v");
  // 256 * 24h is 22118400 seconds, the same as kSetLifetime, and the last moment is still live.
  now_ = kStart + 256 * 24h;
  EXPECT_EQ(cache_->Get("k"), "v");
  now_ += 1s;
  EXPECT_EQ(cache_->Get("k"), std::nullopt);
}

TEST_F(TtlCacheTest, LaterWriteReplacesAndEntriesSurviveReopen) {
  cache_->SetTimeout("k", "first", 10s);
  cache_->SetTimeout("k", "second", 100s);
  cache_.reset();
  Open();
  now_ = kStart + 50s;
  EXPECT_EQ(cache_->Get("k"), "second");
  cache_->Delete("k");
  EXPECT_EQ(cache_->Get("k"), std::nullopt);
  EXPECT_NO_THROW(cache_->Delete("never"));
}

TEST_F(TtlCacheTest, StoresTheDocumentedRecord) {
  struct Case {
    TimePoint expires;
    const char* hex;  // the whole record for the value "ab"
  } cases[] = {
      // {"Value": bin "ab", "Expires": timestamp 32}
      {kStart,
       "82a556616c7565c4026162a7457870697265"
       "73d6ff5f5e1000"},
      // timestamp 64: 500 ns
      {kStart + 500ns,
       "82a556616c7565c4026162a7457870697265"
       "73d7ff000007d05f5e1000"},
      // timestamp 96: a moment before 1970
      {TimePoint(-1s),
       "82a556616c7565c4026162a7457870697265"
       "73c70cff00000000ffffffffffffffff"},
  };
  for (const auto& c : cases) {
    // With the clock at the wanted expiry and a duration of 0s, the stored moment is exactly
    // c.expires, and the entry is still live because expiry is inclusive.
    now_ = c.expires;
    cache_->SetTimeout("k", "ab", 0s);
    EXPECT_EQ(cache_->Get("k"), "ab");
    EXPECT_EQ(Hex(RawEntry("k").value_or("")), c.hex);
    // RawEntry closed the cache, and the next case needs it open.
    Open();
  }
}

// Each record breaks a different rule of the decoder. "xyz" is rejected for its trailing bytes:
// its first byte, 0x78, is by itself a valid MessagePack integer. The truncated record announces
// two value bytes and carries one.
TEST_F(TtlCacheTest, UndecodableRecordsAreNotFoundAndSwept) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not msgpack", B("xyz")},
      {"truncated", B("\x82\xa5Value\xc4\x02"
                      "a")},
      {"trailing bytes", B("\x82\xa5Value\xc4\x01"
                           "a\xa7"
                           "Expires\xd6\xff\x7f\x00\x00\x00"
                           "+")},
      {"missing expiry", B("\x81\xa5Value\xc4\x01"
                           "a")},
      {"expiry not a timestamp", B("\x82\xa5Value\xc4\x01"
                                   "a\xa7"
                                   "Expires\x05")},
      {"other extension type", B("\x82\xa5Value\xc4\x01"
                                 "a\xa7"
                                 "Expires\xd6\x01\x7f\x00\x00\x00")},
      {"nanoseconds out of range", B("\x82\xa5Value\xc4\x01"
                                     "a\xa7"
                                     "Expires\xd7\xff\xff\xff\xff\xff\x00\x00\x00\x00")},
      {"value not bytes", B("\x82\xa5Value\x01\xa7"
                            "Expires\xd6\xff\x7f\x00\x00\x00")},
  };
  cache_.reset();
  {
    auto file = File::Open(path_, {"a"});
    for (const auto& c : cases) file->Put("a", c.name, c.bytes);
  }
  Open();
  cache_->SetTimeout("good", "v", 1h);
  for (const auto& c : cases) EXPECT_EQ(cache_->Get(c.name), std::nullopt) << c.name;
  // The reads above reclaimed the bad records, so they are planted again to give Sweep something
  // to remove.
  for (const auto& c : cases) PutRaw(c.name, c.bytes);
  EXPECT_EQ(cache_->Sweep(), std::size(cases));
  EXPECT_EQ(cache_->Get("good"), "v");
}

TEST_F(TtlCacheTest, StringValueIsAccepted) {
  // The value is a MessagePack string (0xa1) instead of a binary. The expiry 0x7f000000 is
  // 2130706432 seconds, later than kStart, so the entry is live.
  PutRaw("k", B("\x82\xa5Value\xa1"
                "a\xa7"
                "Expires\xd6\xff\x7f\x00\x00\x00"));
  EXPECT_EQ(cache_->Get("k"), "a");
}

TEST_F(TtlCacheTest, SweepRemovesOnlyExpiredEntries) {
  cache_->SetTimeout("10", "a", 10s);
  cache_->SetTimeout("20", "b", 20s);
  cache_->SetTimeout("30", "c", 30s);
  // At this moment "10" has expired, while "20" expires exactly now and must survive the sweep.
  now_ = kStart + 20s;
  EXPECT_EQ(cache_->Sweep(), 1u);
  EXPECT_EQ(cache_->Sweep(), 0u);
  EXPECT_EQ(cache_->Get("20"), "b");
  EXPECT_EQ(cache_->Get("30"), "c");
  EXPECT_EQ(RawEntry("10"), std::nullopt);
}

TEST_F(TtlCacheTest, GetRangeClampsPositions) {
  cache_->SetTimeout("k", "0123456789", 1h);
  struct Case {
    std::size_t start, end;
    const char* want;
  } cases[] = {
      {2, 5, "234"},     {0, 0, "0123456789"}, {7, 0, "0123456789"}, {0, 10, "0123456789"},
      {5, 100, "56789"}, {8, 3, ""},           {20, 30, ""},         {9, 10, "9"},
  };
  // An end of 0 means the whole value whatever start is, so {7, 0} gives all ten digits. {20, 30}
  // clamps to 10..10 and is empty, yet still a found value.
  for (const auto& c : cases) {
    EXPECT_EQ(cache_->GetRange("k", c.start, c.end), c.want) << c.start << ".." << c.end;
  }
  EXPECT_EQ(cache_->GetRange("absent", 2, 5), std::nullopt);
  now_ += 2h;
  EXPECT_EQ(cache_->GetRange("k", 2, 5), std::nullopt);
}

TEST_F(TtlCacheTest, ClearAllEmptiesTheFileAndStaysUsable) {
  cache_->SetTimeout("k1", std::string(1 << 20, 'x'), 1h);
  cache_->ClearAll();
  EXPECT_EQ(cache_->Get("k1"), std::nullopt);
  cache_->SetTimeout("k2", "v", 1h);
  EXPECT_EQ(cache_->Get("k2"), "v");
  cache_->Close();
  // The value alone took 1 MiB, so a smaller file shows that ClearAll gave the space back rather
  // than just hiding the entry.
  EXPECT_LT(File::Open(path_)->Size(), 1u << 20);
}

TEST_F(TtlCacheTest, ClosedCacheFindsNothingAndRefusesWrites) {
  cache_->SetTimeout("k", "v", 1h);
  cache_->Close();
  EXPECT_EQ(cache_->Get("k"), std::nullopt);
  EXPECT_THAT([&] { cache_->SetTimeout("k", "v", 1h); },
              ::testing::ThrowsMessage<Error>(::testing::HasSubstr("缓存已关闭")));
  // Set makes the same refused write as SetTimeout but catches the Error and logs it.
  EXPECT_NO_THROW(cache_->Set("k", "v"));
  EXPECT_NO_THROW(cache_->Delete("k"));
  EXPECT_EQ(cache_->Sweep(), 0u);
}

TEST_F(TtlCacheTest, HugeDurationSaturates) {
  // kStart plus this duration lies beyond the clock's range. A sum that wrapped round would land
  // in the past, and the read one second before the maximum would find nothing.
  cache_->SetTimeout("k", "v", std::chrono::nanoseconds::max());
  now_ = TimePoint::max() - 1s;
  EXPECT_EQ(cache_->Get("k"), "v");
}

}  // namespace
}  // namespace kelto::kv
