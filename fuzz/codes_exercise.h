#pragma once

// Every read-only operation of a codec on one code, as the engine and the replies use them.

#include "codes/code.h"
#include "codes/code_list.h"
#include "fuzz.h"

namespace kelto::fuzz {

// Expansions larger than this are not split (the engine bounds them before it splits).
constexpr int64_t kMaxSplit = 4096;

inline void Exercise(const codes::Code& codec, codes::CodeView code) {
  Try([&] { (void)codec.String(code); });
  Try([&] { (void)codec.Zones(code); });
  Try([&] { (void)codec.Hash(code.B()); });
  int64_t bets = 0;
  Try([&] { bets = codec.Count(code); });
  if (bets > 0 && bets <= kMaxSplit) {
    Try([&] {
      codes::CodeList out;
      codec.Split(code, out);
      for (size_t i = 0; i < out.size() && i < 16; ++i) (void)codec.String(out[i]);
    });
  }
  Try([&] {
    codes::ByteBuffer bin(code);
    codec.ToBin(bin);
    (void)codec.BinHit(bin.View(), bin.View());
    (void)codec.String(bin.View());
    codes::ByteBuffer dec(bin.View());
    codec.ToDec(dec);
    (void)codec.String(dec.View());
  });
}

}  // namespace kelto::fuzz
