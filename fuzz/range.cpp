// The range records of condition parameters and the random-pick request, from a JSON value
// and from their range texts.

#include <string>

#include "codes/rand.h"
#include "filter/range.h"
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
    Read<filter::Range>(*v);
    Read<filter::RangeDouble>(*v);
    Read<filter::RangeAdv>(*v);
    Read<filter::RangeIntAdv>(*v);
    Read<filter::RangeDoubleAdv>(*v);
    Read<filter::ZxError>(*v);
    Read<filter::ErrorRange>(*v);
    Read<filter::HitValue>(*v);
    Read<filter::HitDifValue>(*v);
    fuzz::Try([&] {
      codes::Randomizer r;
      r.Unmarshal(*v);
      (void)r.Ok();
    });
  }
  fuzz::Try([&] { filter::Range().FormString(text); });
  fuzz::Try([&] { filter::RangeDouble().FormString(text); });
  fuzz::Try([&] { filter::HitValue().SetSimple(text); });
  fuzz::Try([&] { filter::HitDifValue().SetSimple(text); });
  return 0;
}
