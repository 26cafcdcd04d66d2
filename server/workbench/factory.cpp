#include "workbench/factory.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "filter/group.h"
#include "lib/error.h"
#include "lib/executor.h"
#include "lib/json_util.h"
#include "oid/object_id.h"
#include "workbench/out_file.h"
#include "workbench/sweep.h"

namespace kelto::workbench {

namespace {

constexpr char kBadKey[] = "无效文件编号";
constexpr int64_t kFirstPage = 10;

const Json& NullJson() {
  static const Json* null = new Json(nullptr);
  return *null;
}

const Json& Param(const Json& body) {
  const Json* p = Member(body, "p");
  return p ? *p : NullJson();
}

struct Factories {
  std::mutex mu;
  std::map<codes::GameId, std::shared_ptr<FilterFactory>> by_game;
};

Factories& TheFactories() {
  static Factories* f = new Factories();
  return *f;
}

// Calls AfterExecute of a built root on every way out, after the reply is complete.
class RunScope {
 public:
  explicit RunScope(filter::FilterRoot& root) : root_(root) {}
  ~RunScope() { root_.AfterExecute(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  filter::FilterRoot& root_;
};

Json Page(const codes::FCode& set, int64_t first, int64_t count) {
  first = std::max<int64_t>(first, 0);
  int64_t n = set.Count();
  int64_t end = first;  // nothing for a negative count or a first position past the end
  if (first < n && count >= 0) end = count == 0 || count >= n - first ? n : first + count;
  Json co = Json::array();
  for (int64_t i = first; i < end; ++i) co.push_back(set.Text(static_cast<size_t>(i)));
  Json reply = Json::object();
  reply["co"] = std::move(co);
  reply["no"] = n;
  reply["of"] = first;
  return reply;
}

}  // namespace

FilterFactory::FilterFactory(codes::GameId game, std::shared_ptr<const filter::IFilter> filter,
                             std::unique_ptr<codes::IStore> store,
                             std::unique_ptr<BucketStore> bucket,
                             std::unique_ptr<SettingsStore> settings, SetCache& cache)
    : id_(game),
      filter_(std::move(filter)),
      store_(std::move(store)),
      bucket_(std::move(bucket)),
      settings_(std::move(settings)),
      cache_(cache) {}

BucketStore::OnRemove SetRemover(codes::GameId game, codes::IStore& store, SetCache& cache) {
  return [game, &store, &cache](const std::string& key) {
    cache.Drop(game, key);
    store.Delete(key);
  };
}

std::shared_ptr<FilterFactory> GetFilterFactory(codes::GameId game) {
  Factories& f = TheFactories();
  std::lock_guard lock(f.mu);
  if (auto it = f.by_game.find(game); it != f.by_game.end()) return it->second;
  // The code source first, so that a game without one leaves no store files behind.
  std::shared_ptr<const filter::IFilter> source = filter::GetFilter(game);
  auto store = std::make_unique<codes::FileStore>(game, codes::TempPath());
  // The factory owns both stores, so the basket's callback never outlives the set store.
  auto bucket = NewBucket(game, codes::TempPath(), SetRemover(game, *store));
  auto settings = NewSettings(game, FilesPath());
  auto factory = std::make_shared<FilterFactory>(game, std::move(source), std::move(store),
                                                 std::move(bucket), std::move(settings));
  f.by_game.emplace(game, factory);
  return factory;
}

Json FilterFactory::Run(const Json& body) {
  std::string m = TextOf(Member(body, "m"));
  const Json& p = Param(body);
  if (m == "f") return Filter(p);
  if (m == "s") return SaveFile(TextOf(Member(p, "f")), TextOf(Member(p, "n")));
  return Code(TextOf(Member(p, "f")), IntOf(Member(p, "o")), IntOf(Member(p, "c")));
}

FilterFactory::Source FilterFactory::LoadSource(const Json& params) {
  Source src{codes::File(), filter_->NewCode()};
  // Codes in "fi" that cannot be read fail the request with the reader's message: taking the
  // game's own source instead would answer for codes the user never gave.
  bool pasted = false;
  if (const Json* fi = Member(params, "fi"); fi != nullptr && !fi->is_null()) {
    const Json* v = Member(fi, "v");
    if (v != nullptr && v->is_string() && !v->get_ref<const std::string&>().empty()) {
      // Pasted text: its lines are read in place, straight into the set, a big one on the
      // run's tasks.
      src.file.file_name = TextOf(Member(fi, "f"));
      src.file.bucket = TextOf(Member(fi, "b"));
      src.set.AddText(v->get_ref<const std::string&>(), RunOn(DefaultExecutor()));
      pasted = !src.set.List().empty();
    } else {
      src.file.Unmarshal(fi, JsonLists::Current());
    }
  }
  if (pasted || !src.file.code.empty()) {
    if (!pasted) src.set.AddStrings(src.file.code);
    std::string key = oid::NewObjectId().Hex();
    // Stored but not cached: this request changes the set next, and cached sets stay as
    // stored.
    Store(src.set, key);
    src.file.file_name = key;
  } else if (!src.file.file_name.empty()) {
    src.set = TakeFile(src.file.file_name);
  } else {
    // No "fi", or one naming neither codes nor a stored set: the game's own source.
    src.set = filter_->NewFile(params);
  }
  return src;
}

Json FilterFactory::Filter(const Json& params) {
  filter::FilterParams request;
  request.Unmarshal(params);
  filter::FilterRoot root(id_);
  root.SetParams(&params);
  Source src = LoadSource(params);
  // A ticket cut in pieces is split by the run's tasks as they filter; any other compound
  // codes first.
  std::optional<codes::SplitPlan> plan = codes::SplitPlan::Of(src.set);
  const bool split = plan.has_value() || src.set.Split(RunOn(DefaultExecutor()));
  // The digest of a stored source as loaded, to know a result that equals it (trees may
  // reorder codes as well as drop them).
  std::optional<codes::CodeList::Digest> loaded;
  if (!src.file.file_name.empty() && !split) loaded = src.set.List().StridedDigest();
  std::string key = oid::NewObjectId().Hex();
  BucketValue step{key, plan ? plan->total() : src.set.Count(), 0, std::nullopt};
  root.BeforeExecute(std::move(request.cn));
  RunScope scope(root);
  std::shared_ptr<const codes::FCode> result;
  if (root.Streams()) {
    // The survivors are written as the tasks filter them.
    store_->PutStream(key, [&](const codes::IStore::Sink& sink) {
      root.Stream(src.set, plan ? &*plan : nullptr, sink);
    });
    if (IsSource(src, loaded)) store_->Share(src.file.file_name, key);
    result = Keep(std::move(src.set), key);
  } else {
    if (plan) src.set.Split(RunOn(DefaultExecutor()));
    root.ExecuteMulti(src.set);
    result = IsSource(src, loaded) ? SaveFCode(std::move(src.set), key, src.file.file_name)
                                   : SaveFCode(std::move(src.set), key);
  }
  step.count = result->Count();
  bucket_->Add(src.file.bucket, step, "");
  Json reply = Page(*result, 0, kFirstPage);
  reply["ono"] = result->Count();
  reply["key"] = key;
  reply["rc"] = root.Count();
  return reply;
}

bool FilterFactory::IsSource(const Source& src,
                             const std::optional<codes::CodeList::Digest>& loaded) {
  return loaded && static_cast<size_t>(src.set.Count()) == loaded->n &&
         src.set.List().StridedDigest() == loaded;
}

void FilterFactory::FilterFile(const Json& params, codes::FCode& set) {
  filter::FilterParams request;
  request.Unmarshal(params);
  filter::FilterRoot root(id_);
  root.SetParams(&params);
  root.BeforeExecute(std::move(request.cn));
  RunScope scope(root);
  root.ExecuteMulti(set);
}

std::shared_ptr<const codes::FCode> FilterFactory::File(std::string_view key) {
  if (!oid::IsObjectIdHex(key)) throw Error(kBadKey);
  if (std::shared_ptr<codes::FCode> hit = cache_.Find(id_, key, false)) return hit;
  auto set = std::make_shared<codes::FCode>(filter_->NewCode());
  set->ReadFrom(*store_->Open(key));
  return cache_.Put(id_, std::string(key), std::move(set));
}

codes::FCode FilterFactory::TakeFile(std::string_view key) {
  if (!oid::IsObjectIdHex(key)) throw Error(kBadKey);
  if (std::shared_ptr<codes::FCode> hit = cache_.Find(id_, key, true)) {
    // Out of the cache, so no new reader can reach it: when no reader holds it either, it is
    // ours to change; otherwise change a private copy.
    if (hit.use_count() == 1) return std::move(*hit);
    return codes::FCode(*hit);
  }
  codes::FCode set = filter_->NewCode();
  set.ReadFrom(*store_->Open(key));
  return set;
}

void FilterFactory::Store(const codes::FCode& set, std::string_view key) {
  store_->PutStream(key, [&set](const codes::IStore::Sink& sink) { set.WriteBlocks(sink); });
}

std::shared_ptr<const codes::FCode> FilterFactory::SaveFCode(codes::FCode set, std::string_view key,
                                                             std::string_view same_as) {
  // Written before it is cached, so the cache only ever holds stored sets.
  if (same_as.empty() || !store_->Share(same_as, key)) Store(set, key);
  return Keep(std::move(set), key);
}

std::shared_ptr<const codes::FCode> FilterFactory::Keep(codes::FCode set, std::string_view key) {
  auto shared = std::make_shared<codes::FCode>(std::move(set));
  // A run's result still has the room of its source; the cache keeps only the codes.
  shared->List().ShrinkToFit();
  shared = cache_.Put(id_, std::string(key), std::move(shared));
  SweepWhenFull();
  return shared;
}

Json FilterFactory::Code(std::string_view key, int64_t first, int64_t count) {
  return Page(*File(key), first, count);
}

Json FilterFactory::SaveFile(std::string_view key, const std::string& path) {
  std::shared_ptr<const codes::FCode> set = File(key);
  WriteWhole(path, [&](std::ostream& out) { set->Save(out); });
  Json reply = Json::object();
  reply["file"] = path;
  return reply;
}

}  // namespace kelto::workbench
