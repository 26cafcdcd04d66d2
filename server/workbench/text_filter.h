#pragma once

// A code source for tests: a game's own codes are the lines of the request's ticket text
// "co", read with the game's codec.

#include "filter/module.h"

namespace kelto::workbench {

class TextFilter : public filter::IFilter {
 public:
  explicit TextFilter(codes::GameId game) : game_(game) {}
  codes::FCode NewCode() const override;
  // "空白号码" when "co" holds no ticket; the codec's error for a ticket it rejects.
  codes::FCode NewFile(const Json& params) const override;

 private:
  codes::GameId game_;
};

}  // namespace kelto::workbench
