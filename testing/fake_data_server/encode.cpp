/*
 * Compresses response bodies in memory and maps compression kinds to and from their names. The
 * three zlib-based kinds share one helper and differ only in the window bits, which select the
 * wrapper; Brotli has its own. ParseCompression is not the inverse of DefaultLabel: "zlib" is a
 * name of its own but is labelled "deflate".
 */
#include "testing/fake_data_server/encode.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>

#include "lib/error.h"

namespace kelto::fake {
namespace {

// window_bits: 15 + 16 for gzip, -15 for raw DEFLATE, 15 for zlib.
std::string Deflate(std::string_view data, int window_bits) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw Error("deflateInit2 failed");
  }
  // deflateBound is an upper limit for the whole result, so a single deflate call with Z_FINISH is
  // enough and no output loop is needed.
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  // Runs before the result is checked, so that the zlib state is freed on failure too.
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw Error("deflate failed");
  return out;
}

std::string Brotli(std::string_view data) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  // The library returns 0 when its bound would overflow, and then a rough size is used.
  if (size == 0) size = data.size() + 1024;
  std::string out(size, '\0');
  // size goes in as the buffer's capacity and comes back as the compressed length, which trims the
  // string below.
  if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             data.size(), reinterpret_cast<const uint8_t*>(data.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw Error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::string Compress(Compression c, std::string_view data, int members) {
  switch (c) {
    case Compression::kIdentity:
      return std::string(data);
    case Compression::kGzip: {
      // Zero or negative counts become 1, which also keeps the division below from dividing by
      // zero.
      members = std::max(members, 1);
      std::string out;
      // Rounded up so that the parts cover all data: 10 bytes in 4 members split into 3, 3, 3 and
      // 1.
      std::size_t part = (data.size() + members - 1) / members;
      for (int i = 0; i < members; ++i) {
        // Late members may start past the end: 5 bytes in 4 members have parts of 2, so the last
        // would begin at 6. It is held at 5, where substr gives an empty part instead of throwing.
        std::size_t from = std::min(data.size(), i * part);
        out += Deflate(data.substr(from, part), 15 + 16);
      }
      return out;
    }
    case Compression::kDeflate:
      return Deflate(data, -15);
    case Compression::kZlib:
      return Deflate(data, 15);
    case Compression::kBrotli:
      return Brotli(data);
  }
  throw Error("unknown compression");
}

Compression ParseCompression(std::string_view name) {
  if (name.empty() || name == "identity") return Compression::kIdentity;
  if (name == "gzip") return Compression::kGzip;
  if (name == "deflate") return Compression::kDeflate;
  if (name == "zlib") return Compression::kZlib;
  if (name == "br") return Compression::kBrotli;
  throw Error("unknown compression \"" + std::string(name) + "\"");
}

std::string DefaultLabel(Compression c) {
  switch (c) {
    case Compression::kIdentity:
      return "";
    case Compression::kGzip:
      return "gzip";
    case Compression::kDeflate:
    case Compression::kZlib:
      return "deflate";
    case Compression::kBrotli:
      return "br";
  }
  return "";
}

}  // namespace kelto::fake
