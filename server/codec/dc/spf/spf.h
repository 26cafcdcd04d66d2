#pragma once

// The result codec of single-match tickets: one byte per match of a ticket holding the chosen
// result (win 3, draw 1, loss 0), in the football pools' two forms (sfc/FORMAT.md). Made per
// request with the play ("SF" or "SPF"), the matches per bet N and the match keys; not filed
// in the codec registry. Codes print as bet texts ("SPF|49=1/3,50=0|2*1|5"), which NewDc
// reads back.
//
// The codec keeps the length of the last outcome text read (CoLen), so it belongs to one code
// set; the other operations only read it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codes/code.h"

namespace kelto::codec::dc::spf {

class Codec : public codes::Code {
 public:
  Codec(std::string type, int n, std::vector<std::string> ids);

  const std::vector<std::string>& ID() const { return ids_; }
  int N() const { return n_; }
  int CoLen() const { return co_len_; }
  const std::string& Type() const { return type_; }

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const override;
  // 1 for a single; for a compound the sum over every N-choice of its positions of the product
  // of their outcome counts (0 not played, 255 one outcome), saturating at the 64-bit maximum.
  int64_t Count(codes::CodeView code) const override;
  // {"i": ID, "n": N, "l": CoLen, "t": Type}.
  std::string GetRemark() const override;
  // Byte i shifted left by 4i bits, ORed, over the first 15 bytes present.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  uint8_t Len() const override { return static_cast<uint8_t>(n_); }
  // One character per match of "#*013" and at least N of them ("无效胜平负号码: %s"); fewer
  // than 15 − N "#" make a compound in bitmask form.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // A text with "|" is a whole ticket (NewDc). Otherwise groups as the pools cut them, at least
  // N: a compound in bitmask form when fewer than groups − N are unpicked (or exactly that many
  // with a group of several outcomes); else a decimal single of one-character groups. Any other
  // text fails "无效胜平负号码: %s".
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // A whole bet text of this codec's play with pass X = N, its keys among ID's first N.
  // Errors: the bet text's own, "无效玩法:%s", "场次个数不符:%s", "无效场次编号:%s",
  // "无效胜平负号码: %s" (an empty first option in a ticket of one option per match).
  codes::ByteBuffer NewDc(std::string_view text) const;
  // Restores the settings of GetRemark and the key positions; the JSON reader's error is
  // thrown after the positions are rebuilt.
  void SetRemark(std::string_view bytes) override;
  // Every single N-match bet in decimal form, 254 at the other positions.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  // The bet text of the code's played positions that ID names; empty with no ID.
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  void ToDec(codes::ByteBuffer& code) const override;

 private:
  void Index();

  std::vector<std::string> ids_;
  int n_;
  mutable int co_len_ = 0;
  std::string type_;
  std::map<std::string, size_t, std::less<>> mid_;
};

std::shared_ptr<Codec> New(std::string type, int n, std::vector<std::string> ids);

}  // namespace kelto::codec::dc::spf
