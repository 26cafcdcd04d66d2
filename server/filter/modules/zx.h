#pragma once

// The vertical reference-file conditions: a single code is compared with each code of an
// ordered reference list, which gives a column of hit counts (one per reference, in list
// order). The run condition (zxlx, "纵向 - 连续") tests the longest stretch of each chosen hit
// count; the group-count conditions (zxzs, zxzsdb, zxzsdb.v2, zx_group.h) count the groups
// (maximal stretches of equal counts) of a hit count whose length lies in a range. None has a
// delete flag: each keeps the codes that pass.
//
// References are read once, when the parameters are read, and kept in the codec's bitmask form
// with the positions left out of the comparison cleared, so for the positional digit codecs one
// hit is one bit test per compared position (others go through the codec's BinHit/BinHitBy).
// The candidate is never written: its bitmask form is built in a local buffer.
//
// Thread-safety: after BeforeExecute the modules only read their records, so the workers of a
// parallel group run may call Execute at once.

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codes/code.h"
#include "codes/fcode.h"
#include "filter/kinds.h"
#include "lib/range.h"

namespace kelto::filter::modules {

// The largest hit count a vertical item may name; the run and group tables cover 0 … this.
inline constexpr int64_t kZxMaxHit = 15;

// A new empty code set of the game's codec, into which references are read.
using FCodeNew = std::function<codes::FCode()>;

// Where the lines of a reference list come from: File records (filter/code_file.h) whose lines
// come from "v", else "c", else the text file named by "f" (read as given: reading it is the
// job; "f" of zxlx), or objects giving only "c", a list of code texts ("f" of zxzs, "fa" and
// "fb" of zxzsdb).
enum class ZxRecords { kFiles, kLists };

// The positions compared and the references, in list order.
class ZxReference {
 public:
  // Reads "c"/"ck" as position flags: absent or not an array gives none; an element that is not
  // a boolean throws the reader's error; no true entry throws "未选择计算位置"; a false entry in
  // a list shorter than `positions` throws "无效参数设置".
  void ReadCheck(const Json* check, size_t positions);
  // Keeps the set's codes (in bitmask form after the call) as the references; the set's codec
  // decides the hit rule.
  void Load(codes::FCode set);
  // Reads the records (ReadZxReferences) and keeps them; throws the reader's and the codec's
  // errors, and "号码为空" without references.
  void Read(const Json* records, ZxRecords kind, const FCodeNew& make);

  bool Empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  // Calls fn(hit) for every reference in order, hit being the codec's hit count of the single
  // code against it over the compared positions.
  template <class Fn>
  void Column(codes::CodeView code, Fn&& fn) const {
    if (packed_ && !code.IsBin()) {
      // One bit per compared position of a decimal code: the hit is the sum of those bits of
      // each reference.
      uint8_t off[codes::ByteBuffer::kMaxLen];
      uint8_t bit[codes::ByteBuffer::kMaxLen];
      size_t n = 0;
      for (size_t p = 0; p < code.Len() && 2 * p + 1 < stride_; ++p) {
        if (!Compared(p) || code[p] > 15) continue;
        off[n] = static_cast<uint8_t>(2 * p + (code[p] >> 3));
        bit[n++] = code[p] & 7;
      }
      const uint8_t* r = bytes_.data();
      if (n == 5) {
        for (size_t i = 0; i < count_; ++i, r += stride_) {
          fn(((r[off[0]] >> bit[0]) & 1) + ((r[off[1]] >> bit[1]) & 1) +
             ((r[off[2]] >> bit[2]) & 1) + ((r[off[3]] >> bit[3]) & 1) +
             ((r[off[4]] >> bit[4]) & 1));
        }
      } else {
        for (size_t i = 0; i < count_; ++i, r += stride_) {
          int h = 0;
          for (size_t k = 0; k < n; ++k) h += (r[off[k]] >> bit[k]) & 1;
          fn(h);
        }
      }
      return;
    }
    for (int h : SlowColumn(code)) fn(h);
  }

 private:
  // The column by the codec's own hit rule (and of a code already in bitmask form), in a
  // buffer of the calling thread that the next call reuses.
  std::span<const int> SlowColumn(codes::CodeView code) const;
  bool Compared(size_t p) const { return check_all_ || (p < check_len_ && check_[p]); }

  std::array<bool, codes::ByteBuffer::kMaxLen> check_{};
  size_t check_len_ = 0;  // entries of "c" kept in check_
  bool check_all_ = false;
  size_t count_ = 0;
  std::shared_ptr<codes::FCode> set_;
  bool packed_ = false;         // a positional codec: two bytes per position
  size_t stride_ = 0;           // bytes per reference in bytes_
  std::vector<uint8_t> bytes_;  // the references, positions not compared cleared
};

// Reads the records into a set of the game's codec, every line one code; a record naming none
// adds nothing, as does anything but an array of records.
codes::FCode ReadZxReferences(const Json* records, ZxRecords kind, const FCodeNew& make);

// The checked items of "h"/"hit"; throws "无效参数设置" for an item "id" outside 0 … 15 and
// "未激活命中参数" when none is checked.
std::vector<HitValue> ZxCheckedItems(const Json* h);

// Parameters of zxlx, wire {"e": {"e", "s"}, "c": [flags], "f": [files], "h": [HitValue]}.
struct ZxLxConfig {
  ErrorRange error;
  bool allow_error = false;   // any bound of "e" is not 0
  std::vector<HitValue> hit;  // the checked items, in order
  ZxReference file;

  // Throws "无效参数设置" for a missing "p" or an item "id" outside 0 … 15, "未选择计算位置",
  // "未激活命中参数", "无效过滤参数" (a null file record), the file's and the codec's errors, and
  // "号码为空" without references.
  void Unmarshal(const Json* p, const FCodeNew& make, size_t positions);
  // The longest stretch of each hit count 0 … 15 in the column of the code.
  std::array<int64_t, kZxMaxHit + 1> Runs(codes::CodeView code) const;
  // The test with the running counts of failing items.
  bool CheckHit(codes::CodeView code) const;
};

// A vertical condition over the parameters Config, which BeforeExecute reads with the references
// (Config::Unmarshal(p, make, positions)) and Execute tests (Config::CheckHit).
template <class Config>
class ZxFilter : public SingleCodeKind {
 public:
  // `positions`: the game's positions, against which a short "c" list is judged.
  ZxFilter(FCodeNew make, size_t positions) : make_(std::move(make)), positions_(positions) {}

  void BeforeExecute(std::unique_ptr<Condition> node) override {
    Bind(std::move(node));
    limit_.Unmarshal(P(), make_, positions_);
  }
  bool Execute(codes::CodeView code) override { return limit_.CheckHit(code); }

 protected:
  FCodeNew make_;
  size_t positions_;
  Config limit_;
};

class FilterZxLx : public ZxFilter<ZxLxConfig> {
 public:
  using ZxFilter::ZxFilter;
  // "v" one entry per item {"i": {"t": "命中%d"}, "f": "匹配=…", "v": run, "k" when met}, "f"
  // "e~e,s~s=k,l"; the verdict tests the totals k and l once.
  DebugResult Debug(codes::CodeView code) override;
};

}  // namespace kelto::filter::modules
