/*
 * Brings the digit games' codecs into the registry by calling three per-game functions in turn.
 */
#include "filter/codec/positional/register.h"

#include "filter/codec/p3/p3.h"
#include "filter/codec/p5/p5.h"
#include "filter/codec/qxc/qxc.h"

namespace kelto::filter::positional {

void RegisterDigitCodecs() {
  qxc::Register();
  p3::Register();
  p5::Register();
}

}  // namespace kelto::filter::positional
