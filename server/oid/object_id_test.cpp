/*
 * Checks the byte layout of new ids against a host hash and process id computed anew, then the
 * counter's wrap, concurrent creation, and the text forms with their exact error messages. The
 * counter is process-wide, and the wrap test leaves it where its last case ended.
 */
#include "oid/object_id.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nettle/md5.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "lib/error.h"

namespace kelto::oid {
namespace {

// Needs a 12-byte id. The casts keep bytes from 0x80 up from turning negative and spoiling the
// other bits.
std::uint32_t CounterOf(const ObjectId& id) {
  const std::string& b = id.bytes();
  return static_cast<unsigned char>(b[9]) << 16 | static_cast<unsigned char>(b[10]) << 8 |
         static_cast<unsigned char>(b[11]);
}

// An empty result means no Error was thrown; an exception of another type passes through and fails
// the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(NewObjectIdTest, LaysOutTimeMachineProcessAndCounter) {
  // Reading the clock on both sides of the call lets the id's second fall anywhere between, so a
  // second boundary does no harm.
  auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  ObjectId id = NewObjectId();
  auto after = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  ASSERT_EQ(id.bytes().size(), 12u);
  EXPECT_GE(id.Time(), before);
  EXPECT_LE(id.Time(), after);

  char host[256] = {};
  // The host name must be readable here, because the machine bytes are random when it is not.
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, std::strlen(host), reinterpret_cast<const std::uint8_t*>(host));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  EXPECT_EQ(id.bytes().substr(4, 3), std::string(reinterpret_cast<char*>(digest), 3));
  unsigned pid = static_cast<unsigned>(getpid()) & 0xFFFF;
  EXPECT_EQ(id.bytes().substr(7, 2),
            std::string({static_cast<char>(pid >> 8), static_cast<char>(pid)}));
}

TEST(NewObjectIdTest, ConsecutiveIdsDifferOnlyInTheCounter) {
  // A pair split by a second boundary differs in its time bytes too, so up to five pairs are
  // tried.
  for (int attempt = 0; attempt < 5; ++attempt) {
    ObjectId a = NewObjectId();
    ObjectId b = NewObjectId();
    if (a.Time() != b.Time()) continue;  // a second boundary fell between them
    EXPECT_EQ(a.bytes().substr(0, 9), b.bytes().substr(0, 9));
    // The mask keeps the expectation right when the counter steps from 0xFFFFFF to 0.
    EXPECT_EQ(CounterOf(b), (CounterOf(a) + 1) & 0xFFFFFF);
    EXPECT_LT(a, b);
    return;
  }
  FAIL() << "no two ids in one second";
}

TEST(NewObjectIdTest, CounterTakesTheLow24BitsAfterTheIncrement) {
  struct Case {
    std::uint32_t seed;
    std::uint32_t first, second;
  } cases[] = {
      {0x00000000, 0x000001, 0x000002},
      {0x00FFFFFE, 0xFFFFFF, 0x000000},
      {0x12FFFFFF, 0x000000, 0x000001},
      {0xFFFFFFFF, 0x000000, 0x000001},  // wraps at 2^32
  };
  for (const auto& c : cases) {
    // Two ids per seed show both the step and the wrap: 0x12FFFFFF becomes 0x13000000, whose low
    // 24 bits are 0.
    SetCounterForTesting(c.seed);
    EXPECT_EQ(CounterOf(NewObjectId()), c.first) << std::hex << c.seed;
    EXPECT_EQ(CounterOf(NewObjectId()), c.second) << std::hex << c.seed;
  }
}

TEST(NewObjectIdTest, ConcurrentCallsGiveDistinctIds) {
  // 16000 ids are far fewer than the 2^24 counter values, so a wrap cannot cause a repeat.
  constexpr int kThreads = 8, kEach = 2000;
  std::vector<std::vector<ObjectId>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it. Each thread appends to its own
    // list, so no lock is needed.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) made[t].push_back(NewObjectId());
    });
  }
  for (auto& t : threads) t.join();
  // The set drops equal ids, so any repeat leaves it short of the full number.
  std::set<ObjectId> all;
  for (const auto& ids : made) all.insert(ids.begin(), ids.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(ObjectIdTextTest, IsObjectIdHex) {
  struct Case {
    const char* text;
    bool hex;
  } cases[] = {
      {"5f5e10000123456789abcdef", true},
      {"5F5E10000123456789ABCDEF", true},
      {"5f5e10000123456789abcde", false},    // 23 digits
      {"5f5e10000123456789abcdef0", false},  // 25 digits
      {"5f5e10000123456789abcdeg", false},
      {"5f5e10000123456789abcde ", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsObjectIdHex(c.text), c.hex) << c.text;
}

TEST(ObjectIdTextTest, HexRoundTripAndTime) {
  ObjectId id = ObjectIdHex("5F5E10000123456789ABCDEF");
  EXPECT_EQ(id, ObjectIdHex("5f5e10000123456789abcdef"));
  EXPECT_EQ(id.Hex(), "5f5e10000123456789abcdef");
  EXPECT_EQ(id.Time().time_since_epoch().count(), 1600000000);
  EXPECT_EQ(ObjectIdHex(NewObjectId().Hex()).bytes().size(), 12u);
  EXPECT_EQ(ObjectId().Hex(), "");

  // This text fails on its length, before any digit is decoded; the newline shows that the message
  // is escaped.
  EXPECT_EQ(ErrorOf([] { ObjectIdHex("zz\n"); }), "invalid input to ObjectIdHex: \"zz\\n\"");
  EXPECT_EQ(ErrorOf([] { ObjectIdHex("5f5e10000123456789abcde"); }),
            "invalid input to ObjectIdHex: \"5f5e10000123456789abcde\"");
}

TEST(ObjectIdTextTest, TimeOfAnIdNotTwelveBytesLong) {
  // The last case mixes a control byte, a quote, a backslash, a valid two-byte letter kept as it
  // is, a stray 0xFF, and C2 85, which decodes to the control U+0085. Its explicit length is 8
  // bytes.
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"", "invalid ObjectId: \"\""},
      {"abc", "invalid ObjectId: \"abc\""},
      {std::string("\x01\"\\\xc3\xa9\xff\xc2\x85", 8),
       "invalid ObjectId: \"\\x01\\\"\\\\\xc3\xa9\\xff\\u0085\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { ObjectId(c.bytes).Time(); }), c.message);
  }
}

TEST(ObjectIdTextTest, UnmarshalText) {
  // The literals with \x01 are split before the f, which the hexadecimal escape would otherwise
  // take as another digit.
  struct Case {
    const char* text;
    const char* hex;      // the id afterwards
    const char* message;  // the failure, or empty
  } cases[] = {
      {"", "", ""},
      {" ", "", ""},
      {"5F5E10000123456789ABCDEF", "5f5e10000123456789abcdef", ""},
      {"0123456789ab", "0011", "invalid ObjectId: 0123456789ab"},
      {"  ", "0011", "invalid ObjectId:   "},
      {"5f5e10000123456789abcdef0", "0011", "invalid ObjectId: 5f5e10000123456789abcdef0"},
      {"5f5e1000012345678gabcdef", "0011",
       "invalid ObjectId: 5f5e1000012345678gabcdef (invalid byte: U+0067 'g')"},
      {"5f5e10000123456789abcd\x01"
       "f",
       "0011",
       "invalid ObjectId: 5f5e10000123456789abcd\x01"
       "f (invalid byte: U+0001)"},
  };
  for (const auto& c : cases) {
    // Starting from a non-empty id tells the outcomes apart: a failure must leave 0011, while
    // empty text and one blank must clear it. The length is given because the first byte is NUL.
    ObjectId id(std::string("\x00\x11", 2));
    EXPECT_EQ(ErrorOf([&] { id.UnmarshalText(c.text); }), c.message) << c.text;
    EXPECT_EQ(id.Hex(), c.hex) << c.text;
  }
}

}  // namespace
}  // namespace kelto::oid
