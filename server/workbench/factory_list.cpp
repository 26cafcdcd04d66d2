// The list operations of the filter factory: random codes, split, merge, the sorts, merged
// saving and opening a source.

#include <fmt/format.h>

#include <chrono>
#include <map>

#include "codes/rand.h"
#include "lib/error.h"
#include "lib/executor.h"
#include "lib/json_util.h"
#include "oid/object_id.h"
#include "workbench/factory.h"
#include "workbench/out_file.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

namespace {

constexpr char kBadFileParams[] = "无效文件参数";

// The result refers into body, so body has to outlive it. A missing "p" and a "p" of another type
// get the same error.
const Json& ListObjectParam(const Json& body) {
  const Json* p = Member(body, "p");
  if (p == nullptr || !p->is_object()) throw Error(kBadFileParams);
  return *p;
}

}  // namespace

FilterFactory::Source FilterFactory::ListSource(const Json& body) {
  return LoadSource(ListObjectParam(body));
}

// The set is consumed here: it is saved under a fresh key, then recorded as a step of the basket.
// A failing save throws before Add, so no step can name a set that was not stored.
Json FilterFactory::StoreStep(codes::FCode set, const std::string& basket,
                              std::string_view same_as) {
  std::string key = oid::NewObjectId().Hex();
  // The count before is read here because the next line moves the set away; the count after is
  // filled in from the stored set.
  BucketValue step{key, set.Count(), 0, std::nullopt};
  std::shared_ptr<const codes::FCode> stored = SaveFCode(std::move(set), key, same_as);
  step.count = stored->Count();
  bucket_->Add(basket, step, "");
  Json reply = Json::object();
  reply["key"] = key;
  return reply;
}

Json FilterFactory::Random(const Json& body) {
  const Json& p = ListObjectParam(body);
  codes::Randomizer r;
  const Json* request = Member(p, "r");
  if (request == nullptr) throw Error("无效过滤参数");
  r.Unmarshal(*request);
  codes::FCode set = filter_->NewCode();
  set.Random(r);
  return StoreStep(std::move(set), TextOf(Member(p, "key")));
}

Json FilterFactory::Split(const Json& body) {
  Source src = ListSource(body);
  // Without a compound code the split set is the stored source itself.
  const bool split = src.set.Split(RunOn(DefaultExecutor()));
  // Naming the source file as same_as is correct just when nothing was expanded. The move takes
  // src.set alone, so src.file is still readable in the same call.
  return StoreStep(std::move(src.set), src.file.bucket, split ? "" : src.file.file_name);
}

Json FilterFactory::Merge(const Json& body) {
  Source src = ListSource(body);
  src.set.Merge();
  return StoreStep(std::move(src.set), src.file.bucket);
}

Json FilterFactory::FilterSortByString(const Json& body, bool ascending) {
  Source src = ListSource(body);
  // SortBytes takes a descending flag, hence the negation.
  src.set.List().SortBytes(!ascending);
  return StoreStep(std::move(src.set), src.file.bucket);
}

Json FilterFactory::FilterSortByCount(const Json& body, bool ascending) {
  Source src = ListSource(body);
  const codes::Code& codec = src.set.codec();
  // Both comparisons are strict, as a sort predicate must be: codes with equal counts are
  // equivalent in either direction.
  src.set.List().SortBy([&](codes::CodeView a, codes::CodeView b) {
    return ascending ? codec.Count(a) < codec.Count(b) : codec.Count(a) > codec.Count(b);
  });
  return StoreStep(std::move(src.set), src.file.bucket);
}

Json FilterFactory::MergeSave(const Json& body) {
  const Json& p = ListObjectParam(body);
  std::string folder = TextOf(Member(p, "path"));
  std::string file = TextOf(Member(p, "file"));
  // Folder and name are checked before LoadSource, so a bad target fails before any source is
  // read.
  CheckFolder(folder);
  if (file.empty()) throw Error("未指定文件名");
  CheckFileName(file);
  Source src = LoadSource(p);
  std::map<int64_t, codes::FCode> groups;  // by bet count, each keeping the set's order
  const codes::FCode& set = src.set;
  for (size_t i = 0; i < set.Len(); ++i) {
    int64_t bets = set.codec().Count(set[i]);
    auto it = groups.find(bets);
    if (it == groups.end()) it = groups.emplace(bets, codes::FCode(set.codec_ptr())).first;
    it->second.Add(set[i]);
  }
  Json reply = Json::array();
  // The map yields bet counts in ascending order, which fixes the reply order. Lines counting 1,
  // 6, 1, 6, 1 give a "1注_3行" file, then a "6注_2行" file.
  for (const auto& [bets, group] : groups) {
    int64_t n = group.Count();
    fs::path path = fs::path(folder) / fmt::format("{}_{}注_{}行.txt", file, bets, n);
    if (codes::IsExist(path)) {
      int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
      // The stamp has whole seconds, so two saves can ask for the same backup name; the note
      // therefore reports the path MoveAside returns.
      fs::path backup = MoveAside(
          path, fs::path(folder) / fmt::format("{}_{}注_{}行_bak_{}.txt", file, bets, n, now));
      reply.push_back(fmt::format("💡 旧文件改名:{}", backup.string()));
    }
    const codes::FCode& lines = group;  // clang 14 cannot capture a structured binding
    WriteWhole(path, [&lines](std::ostream& out) { lines.Save(out); });
    reply.push_back(path.string());
  }
  return reply;
}

Json FilterFactory::Open(const Json& body) {
  Source src = ListSource(body);
  Json reply = Json::object();
  Json co = Json::array();
  // At most ten texts go out as a preview, while "no" carries the full count.
  for (size_t i = 0; i < src.set.Len() && i < 10; ++i) co.push_back(src.set.Text(i));
  reply["co"] = std::move(co);
  reply["no"] = src.set.Count();
  reply["of"] = 0;
  reply["key"] = src.file.file_name;
  return reply;
}

}  // namespace kelto::workbench
