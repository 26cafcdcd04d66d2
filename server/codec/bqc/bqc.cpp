/*
 * Shares one codec, created on first use, between new sets and the driver registered for the game.
 */
#include "codec/bqc/bqc.h"

#include "codec/base.h"
#include "lot/id.h"

namespace kelto::codec::bqc {

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterGames<&New>({lot::kBqc}); }

}  // namespace kelto::codec::bqc
