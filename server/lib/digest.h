#pragma once

#include <string>
#include <string_view>

namespace kelto {

// A named digest: bytes in, the digest as lower-case hexadecimal text out (two digits per
// digest byte, in byte order). All functions here are pure and safe to call from any thread.
using HashFunc = std::string (*)(std::string_view data);

std::string MD4(std::string_view data);
std::string MD5(std::string_view data);
std::string SHA1(std::string_view data);
std::string SHA224(std::string_view data);
std::string SHA256(std::string_view data);
std::string SHA384(std::string_view data);
std::string SHA512(std::string_view data);
std::string Sha3_224(std::string_view data);
std::string Sha3_256(std::string_view data);
std::string Sha3_384(std::string_view data);
std::string Sha3_512(std::string_view data);
std::string Ripemd160(std::string_view data);
// The checksums are written as 4 bytes big-endian, so always 8 digits.
std::string Adler32(std::string_view data);
std::string Crc32(std::string_view data);

// The digest registered under `name` ("md4", "md5", "sha1", "sha224", "sha256", "sha384",
// "sha512", "sha3_224", "sha3_256", "sha3_384", "sha3_512", "ripemd160", "adler32", "crc32").
// An empty name gives the identity (the data itself); any other unknown name gives MD5.
HashFunc GetHashFunc(std::string_view name);

}  // namespace kelto
