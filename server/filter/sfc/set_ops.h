#pragma once

// Set operations (jhys): a whole-list step that combines the current list with the codes of
// reference files. Codes compare by their bytes; where a result holds one copy of a code it is
// the first occurrence, the files in order first and the current list last, and results of
// counted operations come in first-occurrence order.

#include <cstdint>
#include <vector>

#include "codes/fcode.h"
#include "filter/sfc/extend.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// "p": "t" the operation, "f" the files (File records, read as code sets of the game), "r"
// {"n", "x"} the occurrence range of "t" 5. Operations: 0 codes occurring more than once over
// the list and the files, 1 the list without the files' codes (order kept), 2 the list then
// the files' codes (repeats kept), 3 every distinct code, 4 the codes in the files' union or
// the list but not both (a code repeated in the list drops out), 5 the codes whose occurrences
// lie in "r"; any other value leaves the list. Refused: a file's error (a null record
// "无效过滤参数", "空白号码", the codec's parse error).
class FilterJhYs : public WholeListStep {
 public:
  explicit FilterJhYs(codes::GameId game) : game_(game) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  codes::GameId game_;
  int64_t type_ = 0;
  Range range_;
  std::vector<codes::FCode> files_;
};

}  // namespace kelto::filter::sfc
