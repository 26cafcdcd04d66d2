#include "omit/store.h"

#include <fmt/format.h>
#include <leveldb/db.h>
#include <leveldb/write_batch.h>

#include <shared_mutex>

#include "codes/store.h"
#include "kv/level.h"
#include "lib/error.h"
#include "lib/stdlog.h"
#include "omit/fold.h"
#include "omit/load.h"

namespace kelto::omit {
namespace fs = std::filesystem;

namespace detail {

// One open LevelDB store, shared by the list and its handles. Operations hold `mu` shared while
// they use `db`; closing sets `closing` (so new operations fail at once) and then takes `mu`
// exclusively, so the store is never closed under a running operation, and one that comes after
// finds `db` empty.
struct Database {
  Database(std::unique_ptr<leveldb::DB> d, std::string p) : path(std::move(p)), db(std::move(d)) {}

  const std::string path;  // the store's folder, which its failures name
  std::atomic<bool> closing{false};
  std::shared_mutex mu;
  std::unique_ptr<leveldb::DB> db;

  // Runs fn(leveldb::DB&) under the shared lock; kClosed once the store is closed.
  template <typename F>
  auto Use(F&& fn) {
    if (closing.load()) throw Error(kClosed);
    std::shared_lock lock(mu);
    if (!db) throw Error(kClosed);
    return fn(*db);
  }

  // Closes the store after the running operations; kClosed when it already was.
  void Close() {
    if (closing.exchange(true)) {
      std::unique_lock lock(mu);  // a concurrent Close may still be closing
      throw Error(kClosed);
    }
    std::unique_lock lock(mu);
    db.reset();
  }
};

}  // namespace detail

namespace {

using detail::Database;

// A batch is written at 1,024 pairs, or earlier once it holds 4 MiB (records of categories with
// many elements are large).
constexpr size_t kBatchPairs = 1024;
constexpr size_t kBatchBytes = 4u << 20;

leveldb::Slice Slice(std::string_view s) { return leveldb::Slice(s.data(), s.size()); }

[[noreturn]] void Fail(const Database& d, const leveldb::Status& s) {
  if (s.IsNotFound()) throw Error(kNotFound);
  throw Error(kv::LevelText(d.path, s));
}

std::string Read(Database& d, const std::string& key) {
  return d.Use([&](leveldb::DB& db) {
    std::string value;
    leveldb::Status s = db.Get(leveldb::ReadOptions(), Slice(key), &value);
    if (!s.ok()) Fail(d, s);
    return value;
  });
}

void Write(Database& d, leveldb::WriteBatch& batch) {
  d.Use([&](leveldb::DB& db) {
    leveldb::Status s = db.Write(leveldb::WriteOptions(), &batch);
    if (!s.ok()) Fail(d, s);
  });
}

void WriteOne(Database& d, const std::string& key, std::string_view value) {
  d.Use([&](leveldb::DB& db) {
    leveldb::Status s = db.Put(leveldb::WriteOptions(), Slice(key), Slice(value));
    if (!s.ok()) Fail(d, s);
  });
}

// Whether every list of the item has the category's length, so a pass may continue from it.
bool Fits(const Item& it, size_t n) {
  auto fits = [n](const auto& list) { return list.size() == n; };
  return fits(it.count) && fits(it.count2) && fits(it.rate) && fits(it.mean) && fits(it.max) &&
         fits(it.previous) && fits(it.value) && fits(it.preview) && fits(it.cover) &&
         fits(it.issue) && fits(it.num) && fits(it.cycle) && fits(it.lc_max) && fits(it.lc) &&
         fits(it.lc_n) && fits(it.hc_mum) && fits(it.hc_i) && fits(it.hc_i2);
}

struct Process {
  std::mutex mu;
  std::unique_ptr<DBList> list;
};

Process& TheProcess() {
  static Process* p = new Process();
  return *p;
}

}  // namespace

// ---- DBList

std::unique_ptr<DBList> DBList::New(const fs::path& temp_path, Options options) {
  if (!temp_path.empty()) {
    for (const char* old : {"0", "o01"}) {
      std::error_code ec;
      fs::remove_all(temp_path / old, ec);
      if (ec) StdLog().warn("remove {}: {}", (temp_path / old).string(), ec.message());
    }
  }
  return std::unique_ptr<DBList>(new DBList(temp_path / "o001", std::move(options)));
}

DBList::DBList(fs::path path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {}

DBList::~DBList() = default;

db::HisDB& DBList::his() const { return options_.his ? *options_.his : db::DefaultHisDB(); }

std::chrono::system_clock::time_point DBList::Now() const {
  return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

void DBList::Open() {
  db_.reset();
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);  // LevelDB makes only the last folder
  db_ = std::make_shared<Database>(kv::OpenLevelCache(path_.string()), path_.string());
}

std::shared_ptr<Database> DBList::Current() {
  std::lock_guard lock(mu_);
  if (!db_) throw Error(kClosed);
  return db_;
}

DB& DBList::Get(codes::GameId game) {
  std::lock_guard lock(mu_);
  auto it = handles_.find(game);
  if (it != handles_.end()) return *it->second;
  if (!db_) Open();
  auto [pos, added] = handles_.emplace(game, std::make_unique<DB>(game, *this));
  return *pos->second;
}

void DBList::Clear() {
  std::lock_guard lock(mu_);
  if (db_) db_->Close();
  db_.reset();
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (ec) throw Error(FileFailure("remove", path_.string(), ec.value()));
  Open();
}

void DBList::Close() {
  std::lock_guard lock(mu_);
  if (db_) db_->Close();
}

int64_t DBList::Size() {
  codes::DirUsage usage = codes::DirSize(path_);
  if (usage.error) throw *usage.error;
  return static_cast<int64_t>(usage.bytes);
}

// ---- DB

DB::DB(codes::GameId game, DBList& list) : id_(game), key_(std::to_string(game)), list_(list) {}

DB::Ref DB::Current() const { return list_.Current(); }

std::string DB::Name(std::string_view key) const {
  std::string name = key_;
  name += '$';
  name += key;
  return name;
}

int64_t DB::GetInt64(const Ref& d, std::string_view key) {
  return DecodeInt64(Read(*d, Name(key)));
}

void DB::PutInt64(const Ref& d, std::string_view key, int64_t v) {
  WriteOne(*d, Name(key), EncodeInt64(v));
}

Item DB::Get(const Ref& d, std::string_view bucket, std::string_view key) {
  return DecodeItem(Read(*d, Name(fmt::format("{}${}", bucket, key))));
}

int64_t DB::GetInt64(std::string_view key) { return GetInt64(Current(), key); }

void DB::PutInt64(std::string_view key, int64_t v) { PutInt64(Current(), key, v); }

Item DB::Get(std::string_view bucket, std::string_view key) { return Get(Current(), bucket, key); }

void DB::Put(std::string_view bucket, std::string_view key, const Item& item) {
  PutByte(bucket, key, EncodeItem(item));
}

void DB::PutByte(std::string_view bucket, std::string_view key, std::string_view bytes) {
  WriteOne(*Current(), Name(fmt::format("{}${}", bucket, key)), bytes);
}

Item DB::Query(const Hit& hit, int64_t issue) { return Get(hit.Bucket(), hit.Key(issue)); }

omit::Value DB::Value(const Hit& hit, int64_t issue) {
  return DecodeValue(Read(*Current(), Name(fmt::format("{}${}", hit.Bucket(), hit.Key(issue)))));
}

Item DB::QueryHit(const Hit& hit, int64_t issue, const codes::Code* codec) {
  if (codec == nullptr) throw Error(kNoCodec);
  CalcHit(hit, *codec);
  const std::string name = Name(fmt::format("{}${}", hit.Bucket(), hit.Key(issue)));
  Ref d = Current();
  std::optional<std::string> bytes = d->Use([&](leveldb::DB& db) {
    std::string value;
    leveldb::Status s = db.Get(leveldb::ReadOptions(), Slice(name), &value);
    if (s.IsNotFound()) return std::optional<std::string>();
    if (!s.ok()) Fail(*d, s);
    return std::optional<std::string>(std::move(value));
  });
  // The latest record is missing only when the game has no draws to count.
  if (!bytes) throw Error(issue == 0 ? kNoDraws : kNotFound);
  return DecodeItem(*bytes);
}

CacheValue DB::GetCache(std::string_view name, std::string_view tag, int64_t stamp) {
  Cache c;
  try {
    c = DecodeCache(Read(*Current(), Name(name)));
  } catch (const Error&) {
    return {};  // missing or unreadable: not valid
  }
  const bool valid =
      !c.value.empty() && (tag.empty() ? c.since == stamp : std::string_view(c.tag) == tag);
  return {std::move(c.value), valid};
}

void DB::PutCache(std::string_view name, std::string_view tag, int64_t stamp,
                  std::string_view bytes) {
  try {
    WriteOne(*Current(), Name(name),
             EncodeCache(Cache{stamp, std::string(tag), std::string(bytes)}));
  } catch (const Error& e) {
    StdLog().debug("omission cache {} not written: {}", Name(name), e.what());
  }
}

void DB::Remove(std::string_view prefix) {
  if (prefix.empty()) return;
  RemovePrefix(Name(prefix));
}

void DB::Clear() { RemovePrefix(key_ + "$"); }

void DB::Close() { list_.Close(); }

void DB::RemovePrefix(const std::string& prefix) {
  Ref d = Current();
  d->Use([&](leveldb::DB& db) {
    std::unique_ptr<leveldb::Iterator> it(db.NewIterator(leveldb::ReadOptions()));
    leveldb::WriteBatch batch;
    size_t pairs = 0;
    auto flush = [&] {
      if (pairs == 0) return;
      if (d->closing.load()) throw Error(kClosed);
      leveldb::Status s = db.Write(leveldb::WriteOptions(), &batch);
      if (!s.ok()) Fail(*d, s);
      batch.Clear();
      pairs = 0;
    };
    for (it->Seek(prefix); it->Valid() && it->key().starts_with(Slice(prefix)); it->Next()) {
      batch.Delete(it->key());
      if (++pairs >= kBatchPairs) flush();
    }
    if (!it->status().ok()) Fail(*d, it->status());
    flush();
  });
}

HotItem DB::QueryCodeHot(const Hit& hit, int64_t issue, const codes::Code& codec) {
  std::string key = fmt::format("cold_hot${}${}${}", key_, hit.Bucket(), hit.Key(issue));
  return detail::CachedHot(key, id_, hit, issue, 100, codec, list_.his());
}

void DB::CalcHitOne(std::span<const CodeItem> list, const Hit& hit, int64_t a, Item& item) {
  CalcHitOne(Current(), list, hit, a, item);
}

void DB::CalcHitOne(const Ref& d, std::span<const CodeItem> list, const Hit& hit, int64_t a,
                    Item& item) {
  if (list.empty()) return;
  const size_t n = hit.Len();
  if (item.value.empty() || !Fits(item, n)) detail::Reset(item, hit, true);
  std::vector<double> cycle(n), divisor(n, static_cast<double>(n));
  for (size_t j = 0; j < n; ++j) cycle[j] = hit.Cycle(j);
  detail::Fold<uint32_t> fold{item,         item.hc_i.data(), item.hc_i2.data(),
                              cycle.data(), divisor.data(),   n};

  const std::string prefix = Name(hit.Bucket()) + "$";
  leveldb::WriteBatch batch;
  size_t pairs = 0;
  std::string encoded;
  int64_t k = item.draws;
  for (const CodeItem& draw : list) {
    OmitBuffer hits = hit.Hits(draw.value);
    KELTO_ASSERT(hits.size() == n);
    fold.Draw(hits.data(), draw.issue, draw.since, ++k);
    item.draws = k;
    encoded.clear();
    AppendItem(item, encoded);
    batch.Put(prefix + hit.Key(draw.issue), encoded);
    if (++pairs >= kBatchPairs || batch.ApproximateSize() >= kBatchBytes) {
      Write(*d, batch);
      batch.Clear();
      pairs = 0;
    }
  }
  batch.Put(prefix + "0", encoded);
  if (a != 0) batch.Put(prefix + hit.Key(a), encoded);
  Write(*d, batch);
  PutInt64(d, hit.Bucket(), list.back().since);
}

std::string DB::Basis(const lot::Time& split) {
  db::His& his = list_.his().Get(static_cast<lot::ID>(id_));
  const db::His::Version version = his.CurrentVersion();
  const bool vouched = version.external >= 0;
  if (vouched) {
    std::lock_guard lock(basis_mu_);
    if (basis_memo_ && basis_memo_->split == split && basis_memo_->version == version) {
      return basis_memo_->basis;
    }
  }
  const db::His::Span span = his.CountByDate(Earliest(), split);
  std::string basis = fmt::format("{}:{}", span.first, span.count);
  if (vouched) {
    std::lock_guard lock(basis_mu_);
    basis_memo_ = BasisMemo{split, version, basis};
  }
  return basis;
}

bool DB::UpToDate(const Ref& d, const Hit& hit, const codes::Code& codec,
                  const std::string& basis) {
  // Any failure here only means the pass runs. Besides the stamp, the newest draw's own record
  // must exist: draws without version marks (stamp 0) all carry the same stamp. Draws added
  // or removed before 1 January leave the newest draw as it was but change the basis.
  try {
    const int64_t stamp = GetInt64(d, hit.Bucket());
    const CodeItem last = LoadLastCode(id_, codec, list_.his());
    if (stamp != last.since) return false;
    if (Read(*d, BasisKey(hit.Bucket())) != basis) return false;
    Read(*d, Name(fmt::format("{}${}", hit.Bucket(), hit.Key(last.issue))));
    return true;
  } catch (const Error&) {
    return false;
  }
}

std::string DB::BasisKey(std::string_view bucket) const {
  return Name(fmt::format("{}$-2", Name(bucket)));  // G$G$B$-2
}

void DB::CalcHit(const Hit& hit, const codes::Code& codec) {
  const Ref d = Current();
  const auto now = list_.Now();
  const lot::Time split = LastYear(now);
  std::string basis;
  {
    // The version check and the newest draw read in one transaction of the history: one lock
    // of the file instead of two, and both of the same rows. It ends before any pass runs.
    std::optional<db::His::ReadScope> read;
    try {
      read.emplace(list_.his().Get(static_cast<lot::ID>(id_)));
    } catch (const Error&) {
      // without the shared transaction the reads below still run, each on its own
    }
    try {
      basis = Basis(split);
    } catch (const Error&) {
      basis.clear();  // unreadable: never matches a stored basis, so the base pass runs
    }
    if (!basis.empty() && UpToDate(d, hit, codec, basis)) return;
  }

  const int64_t year = static_cast<int>(lot::Day(split).year());
  const std::string bucket = hit.Bucket();
  const std::string marker_key = Name(bucket) + "$-1";  // stored at G$G$B$-1
  int64_t marker = 0;
  std::string stored;
  try {
    marker = GetInt64(d, marker_key);
    stored = Read(*d, BasisKey(bucket));
  } catch (const Error&) {
    marker = 0;  // missing or unreadable: the base pass runs
  }

  Item item;
  if (marker != -year || basis.empty() || stored != basis) {
    std::vector<CodeItem> base = LoadCode(id_, Earliest(), split, false, codec, list_.his());
    // The marker and basis name the history the snapshot was made from; without draws before
    // 1 January there is no snapshot and the year pass starts from empty statistics.
    if (base.empty()) {
      RemovePrefix(Name(Name(bucket) + "$-"));  // marker and basis
    } else {
      CalcHitOne(d, base, hit, -year, item);
      PutInt64(d, marker_key, -year);
      if (!basis.empty()) WriteOne(*d, BasisKey(bucket), basis);
    }
  } else {
    item = Get(d, bucket, hit.Key(-year));
  }
  std::vector<CodeItem> current =
      LoadCode(id_, split, lot::ChinaTime(now), false, codec, list_.his());
  CalcHitOne(d, current, hit, 0, item);
}

// ---- process-wide

void MakeOmitStore(const fs::path& temp_path) {
  Process& p = TheProcess();
  std::lock_guard lock(p.mu);
  if (!p.list) p.list = DBList::New(temp_path);
}

List& OmitStore() {
  Process& p = TheProcess();
  std::lock_guard lock(p.mu);
  KELTO_ASSERT(p.list != nullptr);
  return *p.list;
}

std::function<void(codes::GameId game, const std::string& key)> RemoverOf(List& list) {
  return [&list](codes::GameId game, const std::string& key) {
    if (key.empty()) return;  // an empty prefix would match every record of the game
    list.Get(game).Remove(key);
  };
}

}  // namespace kelto::omit
