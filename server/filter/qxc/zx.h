#pragma once

// The vertical reference-file conditions: a single code is compared with each code of an
// ordered reference list, which gives a column of hit counts (one per reference, in list
// order). The run condition (zxlx, "纵向 - 连续") tests the longest stretch of each chosen hit
// count; the group-count conditions (zxzs, zxzsdb, zxzsdb.v2, zx_group.h) count the groups
// (maximal stretches of equal counts) of a hit count whose length lies in a range. None has a
// delete flag: each keeps the codes that pass.
//
// References are read once, when the parameters are read, and kept in the codec's bitmask form
// with the positions left out of the comparison cleared, so one hit is a few word-wide ANDs and
// popcounts for the positional digit codecs (others go through the codec's BinHit/BinHitBy).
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
#include "filter/range.h"

namespace kelto::filter::qxc {

// The largest hit count a vertical item may name; the run and group tables cover 0 … this.
inline constexpr int64_t kZxMaxHit = 15;

// A new empty code set of the game's codec, into which references are read.
using FCodeNew = std::function<codes::FCode()>;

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

  bool Empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  // Calls fn(hit) for every reference in order, hit being the codec's hit count of the single
  // code against it over the compared positions.
  template <class Fn>
  void Column(codes::CodeView code, Fn&& fn) const {
    uint64_t c[kMaxWords] = {};
    if (packed_) {
      Pack(code, c);
      const uint64_t* r = words_.data();
      if (words_per_ == 2) {
        for (size_t i = 0; i < count_; ++i, r += 2) {
          fn(std::popcount(c[0] & r[0]) + std::popcount(c[1] & r[1]));
        }
      } else {
        for (size_t i = 0; i < count_; ++i, r += words_per_) {
          int h = 0;
          for (size_t w = 0; w < words_per_; ++w) h += std::popcount(c[w] & r[w]);
          fn(h);
        }
      }
      return;
    }
    codes::ByteBuffer bin(code);
    set_->codec().ToBin(bin);
    for (size_t i = 0; i < count_; ++i) fn(Hit(bin, (*set_)[i]));
  }

 private:
  static constexpr size_t kMaxWords = 32;  // 255 bytes

  void Pack(codes::CodeView code, uint64_t* out) const;
  int Hit(codes::CodeView bin, codes::CodeView ref) const;

  bool Compared(size_t p) const { return check_all_ || (p < check_len_ && check_[p]); }

  std::array<bool, codes::ByteBuffer::kMaxLen> check_{};
  size_t check_len_ = 0;  // entries of "c" kept in check_
  bool check_all_ = false;
  size_t count_ = 0;
  std::shared_ptr<codes::FCode> set_;
  bool packed_ = false;
  size_t words_per_ = 0;
  std::vector<uint64_t> words_;  // packed references, words_per_ words each
};

// Reads the reference records of "f" (zxlx): each a File record (filter/code_file.h) whose
// lines come from "v", else "c", else the text file named by "f" (read as given: reading it is
// the job); a record naming none adds nothing. Every line is one code of the set.
codes::FCode ReadZxFiles(const Json* files, const FCodeNew& make);
// Reads reference lists whose objects give only "c", a list of code texts ("f" of zxzs, "fa" and
// "fb" of zxzsdb); an object without such a list adds nothing.
codes::FCode ReadZxLists(const Json* lists, const FCodeNew& make);

// Parameters of zxlx, wire {"e": {"e", "s"}, "c": [flags], "f": [files], "h": [HitValue]}.
struct ZxLxConfig {
  ErrorRange error;
  bool allow_error = false;  // any bound of "e" is not 0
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

class FilterZxLx : public SingleCodeKind {
 public:
  // `positions`: the game's positions, against which a short "c" list is judged.
  FilterZxLx(FCodeNew make, size_t positions) : make_(std::move(make)), positions_(positions) {}

  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override { return limit_.CheckHit(code); }
  // "v" one entry per item {"i": {"t": "命中%d"}, "f": "匹配=…", "v": run, "k" when met}, "f"
  // "e~e,s~s=k,l"; the verdict tests the totals k and l once.
  DebugResult Debug(codes::CodeView code) override;

 private:
  FCodeNew make_;
  size_t positions_;
  ZxLxConfig limit_;
};

}  // namespace kelto::filter::qxc
