#pragma once

// The shape of the number games' condition modules. A module holds three things: the engine's
// base record (`Params`), a parameter record read from the node's "p", and settings fixed by
// the registering constructor (value function, table sizes, titles).
//
// A parameter record offers Unmarshal (a null "p" leaves it empty and succeeds), Valid,
// String (its text form, "保留|…" or "滤除|…", which is the check node's "f" and the argument
// of parameter errors) and, where a caller needs it, In. Its delete flag "d" is true only for
// the JSON literal true; the module's verdict is its test XOR that flag.
//
// The check node of one code is {"m": method, "i": the node's info when present, "v": the
// code's value, "f": the record's text}; the group adds "k" and "e".

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filter/batch.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "lib/json_util.h"

namespace kelto::filter {

// The delete flag "d" of a parameter object.
inline bool ReadDelete(const Json* p) { return IsTrue(Member(p, "d")); }

// "保留" (keep) or "滤除" (delete).
std::string_view KeepVerb(bool del);
// KeepVerb, "|", then the body.
std::string TextForm(bool del, std::string_view body);

// The check node {"m", "i" when the node has one, "v", "f"}.
Json CheckNode(const Condition* node, Json value, std::string text);

template <class T>
concept ParamRecord = requires(T record, const T& c, const Json* p) {
  record.Unmarshal(p);
  { c.Valid() } -> std::same_as<bool>;
  { c.String() } -> std::same_as<std::string>;
  { c.del } -> std::convertible_to<bool>;
};

// Base of the pattern's modules. `Derived` provides, all const and without allocation:
//   bool Keep(Numbers bytes)          the verdict for a single code, "d" applied;
//   bool KeepFs(codes::CodeView code) the verdict for a compound code;
//   Json Value(codes::CodeView code)  the check node's "v";
//   std::string Text()                the check node's "f";
// and BeforeExecute, which binds the node and prepares every table Keep reads.
// A compound code always gets KeepFs, also when a plain group asks Execute for it, so value
// functions only ever see single codes. Keep is inlined into the batch loop.
// Thread-safety: Keep and KeepFs only read what BeforeExecute prepared.
template <class Derived>
class PatternModule : public Params {
 public:
  bool Execute(codes::CodeView code) final {
    return code.IsFs() ? self().KeepFs(code) : self().Keep(code.B());
  }
  bool ExecuteFs(codes::CodeView code) final { return self().KeepFs(code); }
  void ExecuteMulti(codes::FCode&) final {}
  SetStep Step() const final { return SetStep::kNone; }
  void Select(const Batch& batch, Selection& sel) final {
    const Derived& d = self();
    Narrow(batch, sel, [&d](std::span<const uint8_t> b) { return d.Keep(b); });
  }
  DebugResult Debug(codes::CodeView code) final {
    bool pass = Execute(code);
    return {CheckNode(Args(), self().Value(code), self().Text()), pass};
  }

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

// Per-position shape features of the shape condition. `choices` holds one entry per position
// (0 any, 1 … the classes); a position without an entry requires nothing. Implementations are
// stateless and safe for concurrent use.
class FuncXtInt {
 public:
  virtual ~FuncXtInt() = default;
  // Whether every position of a single code meets its choice.
  virtual bool Ds(std::span<const uint8_t> code, std::span<const int64_t> choices) const = 0;
  // The class name of each position, from `titles` ("全部" first, then the classes).
  virtual std::vector<std::string> DsValue(std::span<const uint8_t> code,
                                           std::span<const std::string> titles) const = 0;
  // The same test for a compound code.
  virtual bool Fs(codes::CodeView code, std::span<const int64_t> choices) const = 0;
};

// Zone features of the zone condition: the value range of Len() values cut into `zones` equal
// zones (1 <= zones <= Len()). Implementations are stateless after construction and safe for
// concurrent use.
class FuncZone {
 public:
  virtual ~FuncZone() = default;
  // The zone index of a single code (may exceed zones − 1 for the remainder at the top).
  virtual int64_t Ds(std::span<const uint8_t> code, int64_t zones) const = 0;
  // The zone index of a compound code.
  virtual int64_t Fs(codes::CodeView code, int64_t zones) const = 0;
  // The size of the value range.
  virtual int64_t Len() const = 0;
  // Whether the condition's "z" index is one this function can use: by default a zone count
  // of 1 … Len().
  virtual bool Accepts(int64_t zones) const { return zones >= 1 && zones <= Len(); }
};

}  // namespace kelto::filter
