#pragma once

// What the fuzz targets share: the entry point's signature, a reader that cuts the input into
// a selector and the rest, and a call that lets the system's own errors pass. Any other
// exception, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/error.h"

#define KELTO_FUZZ_TARGET() \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)

namespace kelto::fuzz {

// The input: its first byte (0 when empty) and the bytes after it.
struct Input {
  Input(const std::uint8_t* data, std::size_t size)
      : selector(size > 0 ? data[0] : 0),
        rest(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0) {}
  std::uint8_t selector;
  std::string_view rest;
};

// Runs fn; a kelto::Error is the answer to bad input, not a finding.
template <class Fn>
bool Try(Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const Error&) {
    return false;
  }
}

// The number games with a codec, by game id; the selector byte is the id itself.
inline bool IsCodecGame(int id) {
  switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 22:
      return true;
    default:
      return false;
  }
}

}  // namespace kelto::fuzz
