/*
 * Converts optional moments to and from MessagePack and reply text, carrying an absent time as nil
 * in one and as the first moment of year 1 in the other.
 */
#include "workbench/stamp.h"

#include <ctime>

#include "lot/time.h"

namespace kelto::workbench {

using namespace std::chrono;

Stamp Now() { return time_point_cast<nanoseconds>(system_clock::now()); }

void PackStamp(lot::Packer& pk, const Stamp& t) {
  if (!t) {
    pk.pack_nil();
    return;
  }
  lot::PackTime(pk, lot::Time{*t, 0});
}

Stamp UnpackStamp(const msgpack::object& o, const char* what) {
  if (o.type == msgpack::type::NIL) return std::nullopt;
  return lot::UnpackTime(o, what).utc;
}

std::string FormatStamp(const Stamp& t) {
  if (!t) return "0001-01-01T00:00:00Z";
  // Floor rounds towards the past also before 1970, where a plain duration cast would round up.
  sys_seconds secs = floor<seconds>(*t);
  std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
  std::tm local{};
  int offset = 0;
  if (::localtime_r(&tt, &local) != nullptr) offset = static_cast<int>(local.tm_gmtoff);
  return lot::FormatRfc3339(lot::Time{secs, offset});
}

}  // namespace kelto::workbench
