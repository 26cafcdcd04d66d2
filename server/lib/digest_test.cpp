/*
 * Checks the digest functions against known values and the name lookup against the functions. One
 * table drives both checks for "abc", and the remaining tests cover empty input, fallback names
 * and bytes that are not text.
 */
#include "lib/digest.h"

#include <gtest/gtest.h>

namespace kelto {
namespace {

struct DigestCase {
  const char* name;
  HashFunc func;
  const char* abc;  // published test value for "abc"
};

// Holds one row for each name in GetHashFunc's table, so a digest added there needs a row here
// too. The adler32 value can be worked by hand: the low half is 1+97+98+99 = 295 = 0x0127, the
// high half is the sum of the running totals, 98+196+295 = 589 = 0x024d.
const DigestCase kCases[] = {
    {"md4", MD4, "a448017aaf21d8525fc10ae87aa6729d"},
    {"md5", MD5, "900150983cd24fb0d6963f7d28e17f72"},
    {"sha1", SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"sha224", SHA224, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {"sha256", SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"sha384", SHA384,
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca1"
     "34c825a7"},
    {"sha512", SHA512,
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23"
     "a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"sha3_224", Sha3_224, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
    {"sha3_256", Sha3_256, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {"sha3_384", Sha3_384,
     "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf2"
     "28376d25"},
    {"sha3_512", Sha3_512,
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec576"
     "47e3934057340b4cf408d5a56592f8274eec53f0"},
    {"ripemd160", Ripemd160, "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {"adler32", Adler32, "024d0127"},
    {"crc32", Crc32, "352441c2"},
};

TEST(Digest, StandardValuesOfAbcDirectAndByName) {
  for (const DigestCase& c : kCases) {
    // Adds the digest's name to a failure message, since every row fails at the same two lines.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.func("abc"), c.abc);
    EXPECT_EQ(GetHashFunc(c.name)("abc"), c.abc);
  }
}

TEST(Digest, ChecksumsKeepLeadingZeros) {
  // Small sums would lose digits if printed as plain numbers; both must still be 8 digits long.
  EXPECT_EQ(Crc32(""), "00000000");
  EXPECT_EQ(Adler32(""), "00000001");
  EXPECT_EQ(Crc32("a"), "e8b7be43");
}

TEST(Digest, EmptyNameIsIdentityAndUnknownNameIsMd5) {
  EXPECT_EQ(GetHashFunc("")("/v1/x.{}"), "/v1/x.{}");
  // Neither "sha-1" nor upper-case "MD5" is a registered spelling, so both reach the MD5 fallback,
  // the second with the expected digest only because of it.
  EXPECT_EQ(GetHashFunc("sha-1")("abc"), MD5("abc"));
  EXPECT_EQ(GetHashFunc("MD5")("abc"), MD5("abc"));
}

TEST(Digest, BytesAreHashedVerbatim) {
  // Embedded NUL and high bytes are part of the input, not a terminator or a sign.
  const std::string data("a\0\xff", 3);
  // The explicit length of 3 matters, as building the string from the literal alone would stop at
  // the NUL and hash just "a".
  EXPECT_EQ(MD5(data), "b400e11f5b771d40145d1dc70b3d7b8c");
  EXPECT_EQ(MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace kelto
