#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::sync {

// Decodes a body by the exact value of its Content-Encoding: "br" brotli (RFC 7932), "gzip"
// gzip (RFC 1952; a body of several members is read through), "deflate" a raw DEFLATE stream
// (RFC 1951, no zlib header). Any other value, upper-case forms included, and none give the
// bytes as they are. Throws kelto::Error for a body that does not decode or whose decoded form
// exceeds max_size bytes. Pure; any thread.
std::string DecodeBody(std::string_view content_encoding, std::string body, std::size_t max_size);

}  // namespace kelto::sync
