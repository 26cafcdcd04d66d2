/*
 * Implements the natives behind the script globals, turning script arguments into bytes and bytes
 * into script arrays. C reads the code held by the Helper, P reads a past draw fetched through the
 * host, and both select positions through Pick and ByteAt, so they share the same cutting and
 * range rules. Ac cuts its arguments with Low8 and passes them to AcOf. Calls to require go on to
 * the module cache, which keeps its modules for the life of this object.
 */
#include "script/natives.h"

#include <QJSEngine>
#include <bitset>
#include <cmath>
#include <limits>
#include <vector>

#include "codes/code.h"
#include "db/his.h"
#include "script/helper.h"

namespace kelto::script {

// The numbers 1, 3, 6 have the differences 2, 3 and 5, so the result is 3 − (3 − 1) = 1. The
// clones let the loader pick a build that uses the popcnt instruction where the processor has it,
// which speeds up counting the set bits.
[[gnu::target_clones("popcnt", "default")]] std::int64_t AcOf(std::span<const uint8_t> numbers) {
  // Without this, an empty list would give 0 − (0 − 1) = 1.
  if (numbers.size() < 2) return 0;
  std::bitset<256> present;
  bool repeated = false;
  for (uint8_t v : numbers) {
    repeated = repeated || present[v];
    present.set(v);
  }
  uint8_t values[256];
  int n = 0;
  for (int v = 0; v < 256; ++v) {
    if (present[v]) values[n++] = static_cast<uint8_t>(v);
  }
  std::bitset<256> gaps;
  // Equal numbers collapse in the set of present values, so their difference 0 has to be added by
  // hand: 1, 1, 2 has the differences 0 and 1.
  if (repeated) gaps.set(0);
  for (int i = 0; i < n; ++i) {
    // The values are in ascending order and distinct, so each difference is from 1 to 255 and fits
    // the bitset.
    for (int j = i + 1; j < n; ++j) gaps.set(values[j] - values[i]);
  }
  const std::int64_t ac =
      static_cast<std::int64_t>(gaps.count()) - (static_cast<std::int64_t>(numbers.size()) - 1);
  // Reached by input such as 5, 5, 5, with the one difference 0 and 1 − 2 = −1.
  return ac < 0 ? 0 : ac;
}

uint8_t Low8(double value) {
  if (!std::isfinite(value)) return 0;
  // Works in double because a script number may be far too large to cast to an integer. 257.9
  // gives 1; −1 stays −1 after fmod and becomes 255 on the next line.
  double m = std::fmod(std::trunc(value), 256.0);
  if (m < 0) m += 256.0;
  return static_cast<uint8_t>(m);
}

namespace {

// A 1-based position as the byte index it reads: (position − 1) cut to 8 bits.
uint8_t Index(double position) { return static_cast<uint8_t>(Low8(position) - 1); }

// Position 1 reads the first byte, and so does 257, since it wraps to index 0. Position 0 wraps to
// index 255, which gives 0 for any code of at most 255 bytes.
int ByteAt(std::span<const uint8_t> bytes, double position) {
  const uint8_t i = Index(position);
  return i < bytes.size() ? bytes[i] : 0;
}

// The offset below the issue of P's count k: k − 1 when k is above 1, else 0.
std::int64_t Offset(double k) {
  // Written as a negation so that NaN also gives 0.
  if (!(k > 1)) return 0;
  constexpr double kMax = 9.0e18;
  // Clamps before the cast, because casting a double beyond the range of int64 is undefined; the
  // limit lies just below 2^63. Fractions are dropped, so 2.9 gives offset 1.
  return k >= kMax ? static_cast<std::int64_t>(kMax) : static_cast<std::int64_t>(k) - 1;
}

}  // namespace

// The module cache keeps the raw engine pointer taken here, so the Helper's runtime must exist
// before this object and must not be replaced while it lives.
Natives::Natives(Helper& helper) : helper_(helper), modules_(helper.runtime.get()) {}

QJSValue Natives::Array(std::span<const uint8_t> bytes) const {
  QJSValue a = helper_.runtime->newArray(static_cast<uint>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) a.setProperty(static_cast<quint32>(i), bytes[i]);
  return a;
}

QJSValue Natives::Pick(std::span<const uint8_t> bytes, const QJSValue& args, uint32_t from) const {
  const uint32_t n = args.property("length").toUInt();
  // Arguments before from are skipped: for P(2, 5, 7) from is 1, and positions 5 and 7 become
  // elements 0 and 1. The comparison keeps the unsigned subtraction from wrapping.
  QJSValue a = helper_.runtime->newArray(n > from ? n - from : 0);
  for (uint32_t i = from; i < n; ++i) {
    a.setProperty(i - from, ByteAt(bytes, args.property(i).toNumber()));
  }
  return a;
}

QJSValue Natives::all() const { return Array(helper_.code.View().B()); }

int Natives::at(double position) const { return ByteAt(helper_.code.View().B(), position); }

QJSValue Natives::some(const QJSValue& args) const {
  return Pick(helper_.code.View().B(), args, 0);
}

double Natives::ac(const QJSValue& args) const {
  const uint32_t n = args.property("length").toUInt();
  std::vector<uint8_t> numbers(n);
  // An argument that is not a number converts to NaN and therefore counts as 0, but it still
  // counts towards the length.
  for (uint32_t i = 0; i < n; ++i) numbers[i] = Low8(args.property(i).toNumber());
  return static_cast<double>(AcOf(numbers));
}

QJSValue Natives::p(const QJSValue& args) const {
  const uint32_t n = args.property("length").toUInt();
  try {
    // Without arguments the count is 0, which Offset treats like 1, so P() and P(1) both give the
    // whole draw at offset 0.
    const std::int64_t offset = Offset(n > 0 ? args.property(0).toNumber() : 0);
    const codes::ByteBuffer draw = TheHost().Draw(helper_, helper_.issue, offset);
    // The first argument is the count, so positions start at index 1, and a call with the count
    // alone returns all bytes.
    return n <= 1 ? Array(draw.View().B()) : Pick(draw.View().B(), args, 1);
  } catch (const std::exception& e) {
    // The failure is returned as a value, not thrown, so a script that ignores it goes on running.
    // Catching here also keeps C++ exceptions from passing through the engine.
    return helper_.runtime->newErrorObject(QJSValue::GenericError, QString::fromUtf8(e.what()));
  }
}

QJSValue Natives::require(const QString& name, const QJSValue& self) {
  // The self argument is the script's own require wrapper; it becomes the require parameter of the
  // loaded module, so nested loads take the same path and cache.
  return modules_.Require(name, self);
}

bool Natives::fits(double bytes) const { return helper_.Fits(bytes); }

}  // namespace kelto::script
