// The binary set reader: a stored code set of the game named by the first byte, read, walked
// by its codec and written again.

#include "codec/register.h"
#include "codes/fcode.h"
#include "codes_exercise.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  static const bool registered = (codec::RegisterCodecs(), true);
  (void)registered;
  fuzz::Input in(data, size);
  if (!fuzz::IsCodecGame(in.selector)) return 0;
  codes::FCode set = codes::NewFCode(in.selector);
  if (!fuzz::Try([&] { set.ReadFrom(in.rest); })) return 0;
  for (size_t i = 0; i < set.Len() && i < 64; ++i) fuzz::Exercise(set.codec(), set[i]);
  // What was read is written back and reads the same.
  std::string bytes = set.Bytes();
  codes::FCode again = codes::NewFCode(in.selector);
  again.ReadFrom(bytes);
  if (again.Bytes() != bytes) __builtin_trap();
  return 0;
}
