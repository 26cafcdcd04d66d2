#include "codec/register.h"

#include "codec/15x5/x15x5.h"
#include "codec/dlt/dlt.h"
#include "codec/kl8/kl8.h"
#include "codec/positional/register.h"
#include "codec/qlc/qlc.h"
#include "codec/ssq/ssq.h"

namespace kelto::codec {

void RegisterCodecs() {
  ssq::Register();
  dlt::Register();
  qlc::Register();
  x15x5::Register();
  kl8::Register();
  positional::RegisterDigitCodecs();
}

}  // namespace kelto::codec
