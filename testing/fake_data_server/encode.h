#pragma once

#include <string>
#include <string_view>

namespace kelto::fake {

// How the fake data server compresses a body. kDeflate is a raw DEFLATE stream (no header);
// kZlib is the same stream inside a zlib header and checksum. Pure functions, any thread.
enum class Compression { kIdentity, kGzip, kDeflate, kZlib, kBrotli };

// The compressed bytes; `members` gzip members each holding a part of the data (gzip only).
std::string Compress(Compression c, std::string_view data, int members = 1);

// "identity" (or ""), "gzip", "deflate", "zlib" or "br"; throws kelto::Error for others.
Compression ParseCompression(std::string_view name);

// The Content-Encoding a correct server labels the compression with ("" for identity; "deflate"
// for both DEFLATE forms).
std::string DefaultLabel(Compression c);

}  // namespace kelto::fake
