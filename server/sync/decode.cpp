/*
 * Turns a response body into its decoded bytes, choosing zlib, brotli or no decoding by the label.
 * Both decoders run the same loop: decode into a fixed buffer, append what came out, check the
 * total against the limit, then act on the library's result. The whole input is in memory from the
 * start, so a decoder that asks for more has met a truncated body. Each call owns its decoder
 * state and shares nothing.
 */
#include "sync/decode.h"

#include <brotli/decode.h>
#include <fmt/format.h>
#include <zlib.h>

#include <memory>

#include "lib/error.h"

namespace kelto::sync {
namespace {

// Also the most by which the output can pass the limit before CheckSize throws.
constexpr std::size_t kChunk = 64 * 1024;

void CheckSize(std::string_view what, std::size_t size, std::size_t max_size) {
  if (size > max_size)
    throw Error(fmt::format("{}: decoded body exceeds {} bytes", what, max_size));
}

// window_bits 15 + 16: gzip members one after another; -15: one raw DEFLATE stream (bytes after
// its last block are ignored).
std::string Inflate(std::string_view in, int window_bits, std::size_t max_size) {
  // 31 selects gzip, -15 raw DEFLATE.
  const bool gzip = window_bits > 15;
  const char* what = gzip ? "gzip" : "flate";
  if (in.empty()) throw Error(gzip ? "gzip: EOF" : "flate: unexpected EOF");
  z_stream z{};
  if (inflateInit2(&z, window_bits) != Z_OK) throw Error(fmt::format("{}: init failed", what));
  // Frees the inflate state on return and on every throw below.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string out;
  char buf[kChunk];
  while (true) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    int rc = inflate(&z, Z_NO_FLUSH);
    // Append before looking at rc: the call that reports the end may also have produced the last
    // bytes.
    out.append(buf, sizeof buf - z.avail_out);
    CheckSize(what, out.size(), max_size);
    if (rc == Z_STREAM_END) {
      // inflateReset keeps the input position, and out keeps growing, so the limit covers all
      // members together.
      if (!gzip || z.avail_in == 0) return out;
      // Another gzip member follows; anything else there fails at its header.
      if (inflateReset(&z) != Z_OK) throw Error("gzip: reset failed");
      continue;
    }
    // No progress and no input left means the stream was cut short.
    if (rc == Z_BUF_ERROR && z.avail_in == 0) {
      throw Error(fmt::format("{}: unexpected EOF", what));
    }
    if (rc != Z_OK) {
      throw Error(fmt::format("{}: {}", what, z.msg ? z.msg : "corrupt input"));
    }
  }
}

std::string Unbrotli(std::string_view in, std::size_t max_size) {
  std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
  if (!state) throw Error("brotli: init failed");
  const uint8_t* next_in = reinterpret_cast<const uint8_t*>(in.data());
  std::size_t avail_in = in.size();
  std::string out;
  uint8_t buf[kChunk];
  while (true) {
    uint8_t* next_out = buf;
    std::size_t avail_out = sizeof buf;
    BrotliDecoderResult rc = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in,
                                                           &avail_out, &next_out, nullptr);
    out.append(reinterpret_cast<char*>(buf), sizeof buf - avail_out);
    CheckSize("brotli", out.size(), max_size);
    switch (rc) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Unlike raw DEFLATE above, brotli refuses bytes after the end of its stream.
        if (avail_in != 0) throw Error("brotli: excessive input");
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        // Leaves only the switch; the loop goes on with an emptied buffer.
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        throw Error("brotli: unexpected EOF");
      case BROTLI_DECODER_RESULT_ERROR:
        throw Error(fmt::format("brotli: {}",
                                BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state.get()))));
    }
  }
}

}  // namespace

std::string DecodeBody(std::string_view content_encoding, std::string body, std::size_t max_size) {
  if (content_encoding == "br") return Unbrotli(body, max_size);
  if (content_encoding == "gzip") return Inflate(body, 15 + 16, max_size);
  if (content_encoding == "deflate") return Inflate(body, -15, max_size);
  return body;
}

}  // namespace kelto::sync
