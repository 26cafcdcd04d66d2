#include "codec/positional/register.h"

#include "codec/base.h"
#include "codec/p3/p3.h"
#include "codec/p5/p5.h"
#include "codec/qxc/qxc.h"
#include "lot/id.h"

namespace kelto::codec::positional {

void RegisterDigitCodecs() {
  RegisterGames<&qxc::New>({lot::kQxc});
  // The 3-digit codec serves both 3-digit games.
  RegisterGames<&p3::New>({lot::kP3, lot::k3d});
  // p5::New makes a new codec on every call.
  RegisterGames<&p5::New>({lot::kP5});
}

}  // namespace kelto::codec::positional
