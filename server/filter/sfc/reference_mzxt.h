#pragma once

// Hit error patterns (mzxt, "#测试 🚀🚀🚀", any-9 pool): the candidate is taken as the result.
// Every reference ticket right in at least a threshold number of matches (5 for game 17, 9 for
// any other game) joins the row of its hit count; each rule names a hit count and bounds the
// tickets of its row, the matches by how many of the row's tickets are wrong there ("c"), and
// the matches by how many different outcomes the wrong tickets hold there ("t"). The candidate
// passes when every rule holds. The "e" records of the parameters play no part.

#include <cstdint>
#include <memory>
#include <vector>

#include "codes/code.h"
#include "filter/kinds.h"
#include "filter/sfc/reference.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// An error-count condition {"h": wrong tickets at one match, "p": matches}.
struct MzXtCountItem {
  Range hit;
  Range params;
};

// An error-kind condition {"t": outcomes held by the wrong tickets at one match, "p": matches}.
struct MzXtTypeItem {
  int64_t type = 0;
  Range params;
};

// One rule {"h": {"h": hit count, "p": tickets}, "c": {"p": [count items]},
// "t": {"p": [kind items]}}.
struct MzXtRule {
  int64_t hit = 0;
  Range tickets;
  std::vector<MzXtCountItem> counts;
  std::vector<MzXtTypeItem> types;

  void Unmarshal(const Json& rule);
};

// Parameters {"f": [files], "p": {"p": [rules], "e"}}.
struct MzXtConfig {
  std::vector<MzXtRule> rules;
  RefSet refs;
  int threshold = 9;

  // Reads the files with the codec of the game (File::NewCode: media files decoded), then the
  // rules. Throws "暂时不支持的号码格式" (no codec, or more than 16 matches), "无效过滤参数" for
  // a null file entry, "空白号码" for an entry without lines, and the reader's or codec's error.
  void Unmarshal(const Json& p, codes::GameId game);
  bool CheckHit(codes::CodeView code) const;
  // The tickets in each rule's row, in rule order, and the number of rules that hold.
  struct Outcome {
    std::vector<int64_t> rows;
    int64_t holding = 0;
  };
  Outcome Evaluate(codes::CodeView code) const;
};

class FilterMzXt : public SingleCodeKind {
 public:
  explicit FilterMzXt(codes::GameId game) : game_(game) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override { return !code.IsFs() && limit_.CheckHit(code); }
  // {"m", "i", "v": the tickets in each rule's row, "f": the rules that hold}; the verdict is
  // Execute's.
  DebugResult Debug(codes::CodeView code) override;

 private:
  codes::GameId game_;
  MzXtConfig limit_;
};

}  // namespace kelto::filter::sfc
