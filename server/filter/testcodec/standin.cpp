/*
 * Fills in a codec, a code source and the common modules for game 4 where a lookup finds none.
 * What is already registered stays, so a repeated call is harmless to it.
 */
#include "filter/testcodec/standin.h"

#include "filter/common_modules.h"
#include "filter/module.h"
#include "filter/testcodec/digit3.h"
#include "filter/testcodec/text_filter.h"
#include "lib/error.h"

namespace kelto::filter::testcodec {

namespace {

constexpr GameId kGame = 4;

// An Error from the lookup counts as absent; other exceptions pass through.
template <class Fn>
bool Registered(Fn lookup) {
  try {
    lookup();
    return true;
  } catch (const Error&) {
    return false;
  }
}

class Digit3Driver : public CodeDriver {
 public:
  std::shared_ptr<Code> NewCode() const override { return std::make_shared<Digit3>(); }
};

}  // namespace

void RegisterStandIns() {
  if (!Registered([] { NewCode(kGame); })) {
    RegisterCode(kGame, std::make_shared<Digit3Driver>());
  }
  if (!Registered([] { GetFilter(kGame); })) {
    RegisterFilter(std::make_shared<TextFilter>(kGame), {kGame});
  }
  // One module, "zyxz", answers for the whole common set.
  if (!Registered([] { GetModule(0, "zyxz"); })) RegisterCommonModules();
}

}  // namespace kelto::filter::testcodec
