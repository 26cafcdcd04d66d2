/*
 * Runs one set operation between a whole code list and reference files. BeforeExecute must come
 * first: it reads the operation and turns the files into code sets, which ExecuteMulti then hands
 * to the matching FCode method.
 */
#include "filter/sfc/set_ops.h"

#include "codes/code_file.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

void FilterJhYs::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  type_ = IntOf(Member(P(), "t"));
  files_.clear();
  const Json* files = Member(P(), "f");
  if (files != nullptr && files->is_array()) {
    for (const Json& record : *files) {
      codes::File file;
      file.Unmarshal(&record);
      codes::File::NewCodeResult r = file.NewCode(game_);
      if (r.error) throw *r.error;
      files_.push_back(std::move(r.set));
    }
  }
  // Reset first, so that a node with another operation does not keep the range of an earlier one.
  range_ = Range();
  if (type_ == 5) range_.Unmarshal(Member(P(), "r"));
}

void FilterJhYs::ExecuteMulti(codes::FCode& set) {
  // Points into files_, which must not change until the operation returns.
  std::vector<const codes::FCode*> refs;
  for (const codes::FCode& f : files_) refs.push_back(&f);
  switch (type_) {
    case 0:
      set.MixedF(refs);
      break;
    case 1:
      set.MinusF(refs);
      break;
    case 2:
      set.MergeF(refs);
      break;
    case 3:
      set.UnionF(refs);
      break;
    case 4:
      set.DiffF(refs);
      break;
    case 5:
      set.MixedRangeF(range_.min, range_.max, refs);
      break;
    default:
      // An unknown operation also leaves remain_count as it was.
      return;
  }
  args_->remain_count.store(set.Count(), std::memory_order_relaxed);
}

}  // namespace kelto::filter::sfc
