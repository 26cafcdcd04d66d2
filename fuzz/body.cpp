// Body decoding of the data-server client: the first byte picks the Content-Encoding.

#include "fuzz.h"
#include "sync/decode.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  static const char* const kEncodings[] = {"br", "gzip", "deflate", "", "GZIP"};
  fuzz::Input in(data, size);
  fuzz::Try([&] {
    (void)sync::DecodeBody(kEncodings[in.selector % 5], std::string(in.rest), 1u << 20);
  });
  return 0;
}
