/*
 * Drives the cache layers from the bottom up: the store that keeps nothing, the LevelDB store on
 * disk, the binary time stamps, then the helper that combines a store with stamps. The disk tests
 * each work in a temporary folder, declared before the store so that it is removed last. The final
 * test changes the process-wide helper, so it needs a process in which nothing has opened the
 * default cache yet.
 */
#include "sync/default_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/error.h"
#include "testing/fixture.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;

// Going through unsigned char keeps each value in 0 to 255, so a byte always gives two digits:
// 0xff becomes "ff".
std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

TEST(DummyCacheTest, KeepsNothing) {
  DummyCache dummy;
  try {
    dummy.Set("k", "v");
    FAIL() << "Set succeeded";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kNoCache);
  }
  EXPECT_FALSE(dummy.Get("k"));
  EXPECT_NO_THROW(dummy.Delete("k"));
  EXPECT_NO_THROW(dummy.Close());

  CacheHelper helper(std::make_shared<DummyCache>());
  // The +08:00 offset can be encoded, so the error comes from the dummy's Set passing through the
  // helper.
  EXPECT_THROW(helper.SetTime("t", lot::ChinaClock(2026, 3, 2, 9)), Error);
  EXPECT_FALSE(helper.GetTime("t"));
}

TEST(LevelCacheTest, StoresBytesUnchangedAcrossReopening) {
  testing::TempDir dir;
  const std::string folder = dir.path() + "/c001";
  // The explicit length of 4 keeps the zero byte and what follows; without it the string would end
  // after "a".
  const std::string binary("a\0b\xff", 4);
  {
    // The inner scope destroys the first store before the folder is opened again; a folder that is
    // still open refuses a second opening.
    std::unique_ptr<LevelCache> cache = LevelCache::New(folder);
    EXPECT_FALSE(cache->Get("never"));
    EXPECT_NO_THROW(cache->Delete("never"));
    cache->Set("k", binary);
    cache->Set("gone", "x");
    cache->Delete("gone");
    EXPECT_EQ(cache->Get("k"), binary);
  }
  std::unique_ptr<LevelCache> cache = LevelCache::New(folder);
  EXPECT_EQ(cache->Get("k"), binary);
  EXPECT_FALSE(cache->Get("gone"));
  cache->Close();
  EXPECT_FALSE(cache->Get("k"));
  EXPECT_THROW(cache->Set("k", "v"), Error);
}

TEST(LevelCacheTest, ASecondOpenOfTheFolderFails) {
  testing::TempDir dir;
  std::unique_ptr<LevelCache> first = LevelCache::New(dir.path() + "/c001");
  EXPECT_THROW(LevelCache::New(dir.path() + "/c001"), Error);
}

TEST(TimeStampTest, EncodesTheBinaryTimeForm) {
  struct Case {
    lot::Time t;
    const char* hex;
  };
  // The offsets are in seconds: 8 * 3600 is 480 minutes, written 01e0, and -5 * 3600 is -300
  // minutes, written fed4 in two's complement.
  const sys_time<nanoseconds> epoch{};
  const Case cases[] = {
      // Version 1; seconds since year 1 (0xe7791f700 at the Unix epoch); nanoseconds; minutes,
      // FFFF for UTC itself.
      {{epoch, 0},
       "01"
       "0000000e7791f700"
       "00000000"
       "ffff"},
      {{epoch + nanoseconds(5), 8 * 3600},
       "01"
       "0000000e7791f700"
       "00000005"
       "01e0"},
      {{epoch - seconds(1), -5 * 3600},
       "01"
       "0000000e7791f6ff"
       "00000000"
       "fed4"},
      // An offset with seconds: version 2 and a 16th byte.
      {{epoch, 5 * 3600 + 30 * 60 + 15},
       "02"
       "0000000e7791f700"
       "00000000"
       "014a"
       "0f"},
  };
  for (const Case& c : cases) {
    std::string bytes = EncodeTime(c.t);
    EXPECT_EQ(Hex(bytes), c.hex);
    std::optional<lot::Time> back = DecodeTime(bytes);
    ASSERT_TRUE(back) << c.hex;
    EXPECT_EQ(*back, c.t) << c.hex;
  }
  // A negative offset that is not whole minutes keeps its sign in the last byte.
  lot::Time odd{epoch, -30};
  EXPECT_EQ(DecodeTime(EncodeTime(odd)), odd);
  // 32768 minutes is one more than a signed 16-bit number can hold.
  EXPECT_THROW(EncodeTime({epoch, 32768 * 60}), Error);
  EXPECT_THROW(EncodeTime({epoch, -60}), Error);  // -1 minute is reserved for UTC
}

TEST(TimeStampTest, RefusesOtherBytes) {
  const std::string v1 = EncodeTime(lot::ChinaClock(2026, 3, 2, 9));
  const std::string v2 = EncodeTime({sys_time<nanoseconds>{}, 45});
  std::string bad_version = v1;
  bad_version[0] = 3;
  // Byte 9 is the highest byte of the nanoseconds, after one version byte and eight of seconds.
  // With 0x7f there the count exceeds two thousand million, more than a second holds.
  std::string bad_nanos = v1;
  bad_nanos[9] = '\x7f';
  for (const std::string& bytes : {std::string(), v1.substr(0, 14), v1 + "x", v2.substr(0, 15),
                                   std::string("\x02") + v1.substr(1), bad_version, bad_nanos}) {
    EXPECT_FALSE(DecodeTime(bytes)) << Hex(bytes);
  }
}

TEST(CacheHelperTest, StampsRoundTripThroughTheStore) {
  testing::TempDir dir;
  CacheHelper helper(LevelCache::New(dir.path() + "/c001"));
  const lot::Time stamp = lot::ChinaClock(2026, 3, 2, 21, 15, 7);
  helper.SetTime("sys.update.time.ssq", stamp);
  EXPECT_EQ(helper.GetTime("sys.update.time.ssq"), stamp);
  helper.Set("plain", "not a stamp");
  EXPECT_FALSE(helper.GetTime("plain"));
  EXPECT_FALSE(helper.GetTime("missing"));
  // Replacing the wrapped cache takes effect for the next call.
  helper.Replace(std::make_shared<DummyCache>());
  EXPECT_FALSE(helper.GetTime("sys.update.time.ssq"));
}

TEST(DefaultCacheTest, KeepsNothingUntilOpened) {
  EXPECT_THROW(DefaultCache().Set("k", "v"), Error);
  EXPECT_FALSE(DefaultCache().Get("k"));
  testing::TempDir dir;
  OpenDefaultCache(dir.path());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/c001"));
  DefaultCache().Set("k", "v");
  EXPECT_EQ(DefaultCache().Get("k"), "v");
  // The helper is static and outlives the folder, so it must let go of the store here.
  DefaultCache().Replace(std::make_shared<DummyCache>());  // frees the folder for removal
}

}  // namespace
}  // namespace kelto::sync
