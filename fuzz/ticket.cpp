// The ticket reader of every codec: one ticket text of the game named by the first byte.

#include "codec/register.h"
#include "codes_exercise.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  static const bool registered = (codec::RegisterCodecs(), true);
  (void)registered;
  fuzz::Input in(data, size);
  if (!fuzz::IsCodecGame(in.selector)) return 0;
  std::shared_ptr<codes::Code> codec = codes::NewCode(in.selector);
  (void)codec->IsFs(in.rest);
  for (auto read : {&codes::Code::New, &codes::Code::NewDs, &codes::Code::NewFs}) {
    fuzz::Try([&] {
      codes::ByteBuffer code = ((*codec).*read)(in.rest);
      fuzz::Exercise(*codec, code.View());
    });
  }
  return 0;
}
