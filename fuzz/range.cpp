// The range records of condition parameters and the random-pick request, from a JSON value
// and from their range texts.

#include "lib/range.h"

#include <string>

#include "codes/rand.h"
#include "fuzz.h"
#include "lib/json.h"

using namespace kelto;

namespace {

template <class Record>
void Read(const Json& v) {
  fuzz::Try([&] {
    Record r;
    r.Unmarshal(&v);
    (void)r.String();
  });
}

}  // namespace

KELTO_FUZZ_TARGET() {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<Json> v = TryParseJson(text)) {
    Read<Range>(*v);
    Read<RangeDouble>(*v);
    Read<RangeAdv>(*v);
    Read<RangeIntAdv>(*v);
    Read<RangeDoubleAdv>(*v);
    Read<ZxError>(*v);
    Read<ErrorRange>(*v);
    Read<HitValue>(*v);
    Read<HitDifValue>(*v);
    fuzz::Try([&] {
      codes::Randomizer r;
      r.Unmarshal(*v);
      (void)r.Ok();
    });
  }
  fuzz::Try([&] { Range().FormString(text); });
  fuzz::Try([&] { RangeDouble().FormString(text); });
  fuzz::Try([&] { HitValue().SetSimple(text); });
  fuzz::Try([&] { HitDifValue().SetSimple(text); });
  return 0;
}
