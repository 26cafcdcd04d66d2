#include "codec/positional/register.h"

#include "codec/p3/p3.h"
#include "codec/p5/p5.h"
#include "codec/qxc/qxc.h"

namespace kelto::codec::positional {

void RegisterDigitCodecs() {
  qxc::Register();
  p3::Register();
  p5::Register();
}

}  // namespace kelto::codec::positional
