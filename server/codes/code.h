#pragma once

// The codec interface: everything game-specific about codes, reached by game id through the
// codec registry.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code_list.h"

namespace kelto::codes {

using GameId = int;

// Singles per piece of a compound's cut (Code::SplitPieces) at most, where the codec can cut so
// fine: a piece a task makes and filters stays in the worker's cache.
constexpr int64_t kPieceSingles = 1 << 16;

class FCode;
struct Randomizer;

// A game's codec. Operations a codec does not provide fail with kelto::Error("implement me"),
// which fails the request and never the process. Codecs without context (an empty remark) hold
// no state and are safe to share between tasks; a codec with context belongs to one code set.
class Code {
 public:
  virtual ~Code() = default;

  // Hit value of two codes in bitmask form: shared numbers or positions; for the games with a
  // second zone, main-zone hits + 256 × second-zone hits.
  virtual int BinHit(CodeView a, CodeView b) const;
  // As BinHit, counted only over the positions whose flag is true.
  virtual int BinHitBy(CodeView a, CodeView b, std::span<const bool> positions) const;
  // The code's numbers grouped by zone (the interface's `Code` operation).
  virtual std::vector<std::vector<uint8_t>> Zones(CodeView code) const;
  // Number of single bets the code stands for; 1 for a single code.
  virtual int64_t Count(CodeView code) const;
  // Codes derived from the code (football pools); the caller owns them.
  virtual CodeList Extend(CodeView code) const;
  // Number of codes Extend gives for the code, without making them. Default: counts Extend.
  virtual int64_t ExtendCount(CodeView code) const;
  // The set-wide context as bytes; empty for most games.
  virtual std::string GetRemark() const { return {}; }
  // 64-bit key of a code's bytes; equal bytes give equal keys. Default: XXH3.
  virtual uint64_t Hash(std::span<const uint8_t> bytes) const;
  // Whether a ticket text is compound. Default: the engine's test (comb.h IsFs).
  virtual bool IsFs(std::string_view text) const;
  // Byte length of a code of this game.
  virtual uint8_t Len() const = 0;
  // Whether a code of this game can have `len` bytes in the form the flags give; the binary
  // reader refuses any other record as damaged before the codec reads it. Default: any.
  virtual bool FitsLen(CodeFlags flags, uint8_t len) const {
    (void)flags;
    (void)len;
    return true;
  }
  // Replaces groups of single codes of the set by compound codes standing for exactly them.
  virtual void Merge(FCode& set) const;
  // Whether IsFs, NewDs and NewFs change nothing in the codec, so that tasks may read tickets
  // with one instance at the same time. Default: false.
  virtual bool ReadsInParallel() const { return false; }
  // A ticket of either kind: NewFs when IsFs(text), else NewDs.
  virtual ByteBuffer New(std::string_view text) const;
  virtual ByteBuffer NewDs(std::string_view text) const = 0;
  virtual ByteBuffer NewFs(std::string_view text) const;
  // One random code for the request.
  virtual ByteBuffer Random(Randomizer& r) const;
  // Restores the set-wide context; codecs without context accept and ignore any bytes.
  virtual void SetRemark(std::string_view bytes) { (void)bytes; }
  // Appends to out the single codes the code stands for.
  virtual void Split(CodeView code, CodeList& out) const;
  // Split cut in pieces that tasks may make at the same time: the count of singles of each
  // piece, in Split's order, their sum Count(code); a piece holds at most kPieceSingles
  // singles where the codec can cut so fine. Empty when the codec has no such cut (then only
  // Split serves). SplitPiece writes piece j's singles as Split makes them (Len() bytes each,
  // no flags) one after another from `out`.
  virtual std::vector<int64_t> SplitPieces(CodeView code) const {
    (void)code;
    return {};
  }
  virtual void SplitPiece(CodeView code, size_t j, uint8_t* out) const {
    (void)code, (void)j, (void)out;
  }
  // Appends the ticket text of the code (one line of the game's text form) to out.
  virtual void AppendString(CodeView code, std::string& out) const = 0;
  std::string String(CodeView code) const {
    std::string s;
    AppendString(code, s);
    return s;
  }
  // Convert the code in place to bitmask or decimal form.
  virtual void ToBin(ByteBuffer& code) const;
  virtual void ToDec(ByteBuffer& code) const;
};

// Factory of a game's codec.
class CodeDriver {
 public:
  virtual ~CodeDriver() = default;
  virtual std::shared_ptr<Code> NewCode() const = 0;
  // A new empty code set bound to a codec instance from NewCode.
  FCode NewFCode() const;
};

// Files the driver under the game; a later registration replaces the earlier one.
// Registration happens at start-up; lookups are safe from any task.
void RegisterCode(GameId game, std::shared_ptr<const CodeDriver> driver);
// The game's codec or empty set; kelto::Error "暂时不支持的号码格式" without a driver.
std::shared_ptr<Code> NewCode(GameId game);
FCode NewFCode(GameId game);

}  // namespace kelto::codes
