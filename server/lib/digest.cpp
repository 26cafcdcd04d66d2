/*
 * Computes digests of byte strings as hexadecimal text and picks a digest function by name. The
 * nettle hashes share NettleHex, which runs init, update and digest in that order, while the two
 * zlib checksums go through ZlibChecksum and BigEndianHex. Both paths end in Hex, so their output
 * has one format. GetHashFunc hands out these same functions as plain pointers, and its lookup
 * table is the only data kept between calls.
 */
#include "lib/digest.h"

#include <nettle/md4.h>
#include <nettle/md5.h>
#include <nettle/ripemd160.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>
#include <nettle/sha3.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <map>

namespace kelto {
namespace {

// Writes the high half of each byte first, so 0x4d becomes "4d". A byte below 0x10 keeps its
// leading zero, which makes the length exactly twice the size.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return out;
}

// Runs one nettle hash (context type, init, update, digest, digest size) over `data`.
template <typename Ctx, std::size_t kSize>
std::string NettleHex(void (*init)(Ctx*), void (*update)(Ctx*, std::size_t, const std::uint8_t*),
                      void (*digest)(Ctx*, std::size_t, std::uint8_t*), std::string_view data) {
  // The context lives on the stack for one call, so concurrent calls share no hash state.
  Ctx ctx;
  init(&ctx);
  update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  std::uint8_t out[kSize];
  digest(&ctx, kSize, out);
  return Hex(out, kSize);
}

// zlib takes lengths as uInt; longer inputs are fed in pieces.
template <typename Fn>
std::uint32_t ZlibChecksum(Fn fn, std::string_view data) {
  // Called with Z_NULL, zlib returns the checksum's starting value, 0 for crc32 and 1 for adler32.
  // That is also the result for empty data, since the loop is then skipped.
  uLong sum = fn(0L, Z_NULL, 0);
  const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
  std::size_t left = data.size();
  while (left > 0) {
    // A plain cast would drop the high bits of a large size. With a 32-bit uInt, 5368709120 bytes
    // are fed as 4294967295 and then 1073741825; passing sum back in gives the same value as one
    // pass.
    uInt n = left > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max()
                                                     : static_cast<uInt>(left);
    sum = fn(sum, bytes, n);
    bytes += n;
    left -= n;
  }
  // uLong may be 64 bits wide, but both checksums fit in 32, so nothing is lost.
  return static_cast<std::uint32_t>(sum);
}

// Shifting fixes the byte order whatever the machine's own order is: 0x024d0127 becomes 02 4d 01
// 27 and prints as "024d0127".
std::string BigEndianHex(std::uint32_t v) {
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return Hex(bytes, 4);
}

// Has the HashFunc signature so that GetHashFunc can return it, but gives back a copy of the raw
// bytes, not hexadecimal.
std::string Identity(std::string_view data) { return std::string(data); }

}  // namespace

// The size appears in no parameter type, so it cannot be deduced and must be named. Context, size
// and the three functions have to belong to the same algorithm.
std::string MD4(std::string_view data) {
  return NettleHex<md4_ctx, MD4_DIGEST_SIZE>(md4_init, md4_update, md4_digest, data);
}

std::string MD5(std::string_view data) {
  return NettleHex<md5_ctx, MD5_DIGEST_SIZE>(md5_init, md5_update, md5_digest, data);
}

std::string SHA1(std::string_view data) {
  return NettleHex<sha1_ctx, SHA1_DIGEST_SIZE>(sha1_init, sha1_update, sha1_digest, data);
}

std::string SHA224(std::string_view data) {
  return NettleHex<sha224_ctx, SHA224_DIGEST_SIZE>(sha224_init, sha224_update, sha224_digest, data);
}

std::string SHA256(std::string_view data) {
  return NettleHex<sha256_ctx, SHA256_DIGEST_SIZE>(sha256_init, sha256_update, sha256_digest, data);
}

std::string SHA384(std::string_view data) {
  return NettleHex<sha384_ctx, SHA384_DIGEST_SIZE>(sha384_init, sha384_update, sha384_digest, data);
}

std::string SHA512(std::string_view data) {
  return NettleHex<sha512_ctx, SHA512_DIGEST_SIZE>(sha512_init, sha512_update, sha512_digest, data);
}

// Gives 56 digits just like SHA224 but by a different algorithm, so the length of a digest does
// not tell the two apart.
std::string Sha3_224(std::string_view data) {
  return NettleHex<sha3_224_ctx, SHA3_224_DIGEST_SIZE>(sha3_224_init, sha3_224_update,
                                                       sha3_224_digest, data);
}

std::string Sha3_256(std::string_view data) {
  return NettleHex<sha3_256_ctx, SHA3_256_DIGEST_SIZE>(sha3_256_init, sha3_256_update,
                                                       sha3_256_digest, data);
}

std::string Sha3_384(std::string_view data) {
  return NettleHex<sha3_384_ctx, SHA3_384_DIGEST_SIZE>(sha3_384_init, sha3_384_update,
                                                       sha3_384_digest, data);
}

std::string Sha3_512(std::string_view data) {
  return NettleHex<sha3_512_ctx, SHA3_512_DIGEST_SIZE>(sha3_512_init, sha3_512_update,
                                                       sha3_512_digest, data);
}

std::string Ripemd160(std::string_view data) {
  return NettleHex<ripemd160_ctx, RIPEMD160_DIGEST_SIZE>(ripemd160_init, ripemd160_update,
                                                         ripemd160_digest, data);
}

std::string Adler32(std::string_view data) { return BigEndianHex(ZlibChecksum(adler32, data)); }

std::string Crc32(std::string_view data) { return BigEndianHex(ZlibChecksum(crc32, data)); }

// The match is exact and case-sensitive, so "MD5" and "sha-1" are not found and take the MD5
// fallback. The result is never null, and a misspelt name shows up only as a different digest.
HashFunc GetHashFunc(std::string_view name) {
  // Built once on the first call, which C++ makes thread-safe, and only read afterwards. The keys
  // view string literals, which last as long as the program.
  static const std::map<std::string_view, HashFunc> kRegistry = {
      {"md4", MD4},           {"md5", MD5},           {"sha1", SHA1},
      {"sha224", SHA224},     {"sha256", SHA256},     {"sha384", SHA384},
      {"sha512", SHA512},     {"sha3_224", Sha3_224}, {"sha3_256", Sha3_256},
      {"sha3_384", Sha3_384}, {"sha3_512", Sha3_512}, {"ripemd160", Ripemd160},
      {"adler32", Adler32},   {"crc32", Crc32},
  };
  // Must come before the lookup: the empty name is not in the table and would otherwise end up as
  // MD5.
  if (name.empty()) return Identity;
  auto it = kRegistry.find(name);
  return it == kRegistry.end() ? MD5 : it->second;
}

}  // namespace kelto
