/*
 * Fills the codec registry, either directly from a codec's New function and its game id or through
 * the register function of a codec group. Looking up a game before this has run finds none of
 * these registrations.
 */
#include "codec/register.h"

#include "codec/15x5/x15x5.h"
#include "codec/base.h"
#include "codec/bqc/bqc.h"
#include "codec/dlt/dlt.h"
#include "codec/jqc/jqc.h"
#include "codec/kl8/kl8.h"
#include "codec/positional/register.h"
#include "codec/qlc/qlc.h"
#include "codec/rx9/rx9.h"
#include "codec/sfc/sfc.h"
#include "codec/ssq/ssq.h"
#include "lot/id.h"

namespace kelto::codec {

void RegisterCodecs() {
  RegisterGames<&ssq::New>({lot::kSsq});
  RegisterGames<&dlt::New>({lot::kDlt});
  RegisterGames<&qlc::New>({lot::kQlc});
  RegisterGames<&x15x5::New>({lot::k15x5});
  RegisterGames<&kl8::New>({lot::kKl8});
  positional::RegisterDigitCodecs();
  sfc::Register();
  bqc::Register();
  jqc::Register();
  rx9::Register();
}

}  // namespace kelto::codec
