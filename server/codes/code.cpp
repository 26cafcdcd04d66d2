/*
 * Supplies the codec defaults and the process-wide map from game id to driver. Making a codec or a
 * set looks the driver up under a shared lock and then calls it with the lock released;
 * registering takes the lock exclusively.
 */
#include "codes/code.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "codes/code_index.h"
#include "codes/comb.h"
#include "codes/fcode.h"
#include "lib/error.h"

namespace kelto::codes {

namespace {

[[noreturn]] void Unsupported() { throw Error("implement me"); }

struct Registry {
  std::shared_mutex mu;
  std::map<GameId, std::shared_ptr<const CodeDriver>> drivers;
};

Registry& TheRegistry() {
  // Made on first use, so registration during static initialization works, and never destroyed, so
  // lookups during shutdown still find it.
  static Registry* registry = new Registry();
  return *registry;
}

std::shared_ptr<const CodeDriver> FindDriver(GameId game) {
  Registry& r = TheRegistry();
  std::shared_lock lock(r.mu);
  auto it = r.drivers.find(game);
  if (it == r.drivers.end()) throw Error("暂时不支持的号码格式");
  // The returned copy shares ownership, so a driver replaced meanwhile lives until its caller is
  // done.
  return it->second;
}

}  // namespace

int Code::BinHit(CodeView, CodeView) const { Unsupported(); }
int Code::BinHitBy(CodeView, CodeView, std::span<const bool>) const { Unsupported(); }
std::vector<std::vector<uint8_t>> Code::Zones(CodeView) const { Unsupported(); }
int64_t Code::Count(CodeView) const { Unsupported(); }
CodeList Code::Extend(CodeView) const { Unsupported(); }

int64_t Code::ExtendCount(CodeView code) const {
  // Builds the whole list just to count it, and fails as Extend does for a codec without one.
  return static_cast<int64_t>(Extend(code).size());
}
uint64_t Code::Hash(std::span<const uint8_t> bytes) const { return HashBytes(bytes); }
bool Code::IsFs(std::string_view text) const { return codes::IsFs(text); }
void Code::Merge(FCode&) const { Unsupported(); }
// All three calls are virtual: a codec that overrides IsFs alone also changes which reader its
// tickets reach.
ByteBuffer Code::New(std::string_view text) const { return IsFs(text) ? NewFs(text) : NewDs(text); }
ByteBuffer Code::NewFs(std::string_view) const { Unsupported(); }
ByteBuffer Code::Random(Randomizer&) const { Unsupported(); }
void Code::Split(CodeView, CodeList&) const { Unsupported(); }
void Code::ToBin(ByteBuffer&) const { Unsupported(); }
void Code::ToDec(ByteBuffer&) const { Unsupported(); }

FCode CodeDriver::NewFCode() const { return FCode(NewCode()); }

void RegisterCode(GameId game, std::shared_ptr<const CodeDriver> driver) {
  KELTO_ASSERT(driver != nullptr);
  Registry& r = TheRegistry();
  std::unique_lock lock(r.mu);
  r.drivers[game] = std::move(driver);
}

std::shared_ptr<Code> NewCode(GameId game) { return FindDriver(game)->NewCode(); }

FCode NewFCode(GameId game) { return FindDriver(game)->NewFCode(); }

}  // namespace kelto::codes
