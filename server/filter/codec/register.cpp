/*
 * One start-up call that registers the codecs: five families directly, and the digit games through
 * a nested call of their own.
 */
#include "filter/codec/register.h"

#include "filter/codec/15x5/x15x5.h"
#include "filter/codec/dlt/dlt.h"
#include "filter/codec/kl8/kl8.h"
#include "filter/codec/positional/register.h"
#include "filter/codec/qlc/qlc.h"
#include "filter/codec/ssq/ssq.h"

namespace kelto::filter::codec {

void RegisterCodecs() {
  ssq::Register();
  dlt::Register();
  qlc::Register();
  x15x5::Register();
  kl8::Register();
  positional::RegisterDigitCodecs();
}

}  // namespace kelto::filter::codec
