#pragma once

// A code source for tests and for the stand-in registration: a game's own codes are the lines
// of the request's ticket text "co", read with the game's codec.

#include "filter/module.h"

namespace kelto::filter::testcodec {

class TextFilter : public IFilter {
 public:
  explicit TextFilter(GameId game) : game_(game) {}
  FCode NewCode() const override;
  // "空白号码" when "co" holds no ticket; the codec's error for a ticket it rejects.
  FCode NewFile(const Json& params) const override;

 private:
  GameId game_;
};

}  // namespace kelto::filter::testcodec
