/*
 * Keeps each basket as one MessagePack record in a key-value file and moves its steps between the
 * undo list, the current step and the redo list. A change reads the whole record, edits it in
 * memory and writes it back within one write transaction. The operations hold mu_ shared even when
 * they write, since the mutex protects only the file pointer; Close takes it exclusively. Code
 * sets live elsewhere and are reached only through the removal callback.
 */
#include "workbench/bucket.h"

#include <fmt/format.h>

#include <mutex>
#include <optional>

#include "kv/damaged.h"
#include "lib/error.h"
#include "lot/msgpack.h"
#include "oid/object_id.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

namespace {

constexpr char kRoot[] = "root";

void PackValue(lot::Packer& pk, const BucketValue& v) {
  // The map size must equal the number of key and value pairs packed below, or a reader takes the
  // bytes that follow for part of this step.
  pk.pack_map(4);
  lot::PackText(pk, "k");
  lot::PackText(pk, v.key);
  lot::PackText(pk, "b");
  pk.pack_int64(v.before);
  lot::PackText(pk, "c");
  pk.pack_int64(v.count);
  lot::PackText(pk, "t");
  PackStamp(pk, v.update);
}

void PackList(lot::Packer& pk, const std::vector<BucketValue>& list) {
  if (list.empty()) {
    // An empty list is stored as nil, not as an array of length zero.
    pk.pack_nil();
    return;
  }
  pk.pack_array(static_cast<uint32_t>(list.size()));
  for (const BucketValue& v : list) PackValue(pk, v);
}

BucketValue UnpackValue(const msgpack::object& o) {
  BucketValue v;
  // Members are matched by name, so their order is free; an unknown key is ignored and an absent
  // one keeps the field's default.
  lot::ForEachMember(o, "step", [&](std::string_view key, const msgpack::object& val) {
    if (key == "k") {
      v.key = lot::UnpackText(val, "step.k");
    } else if (key == "b") {
      v.before = lot::UnpackInt(val, "step.b");
    } else if (key == "c") {
      v.count = lot::UnpackInt(val, "step.c");
    } else if (key == "t") {
      v.update = UnpackStamp(val, "step.t");
    }
  });
  return v;
}

std::vector<BucketValue> UnpackList(const msgpack::object& o, const char* what) {
  std::vector<BucketValue> out;
  lot::ForEachElement(o, what, [&](const msgpack::object& e) { out.push_back(UnpackValue(e)); });
  return out;
}

Json ListJson(const std::vector<BucketValue>& list) {
  Json a = Json::array();
  for (const BucketValue& v : list) a.push_back(v.ToJson());
  return a;
}

// A stored basket; a record that cannot be read fails naming the file.
BucketItem DecodedBasket(const kv::ReadTxn& txn, std::string_view bytes) {
  return kv::DecodeRecord(txn.path(), bytes, BucketItem::Decode);
}

// The basket under key inside a transaction; MissingBasket when there is none.
BucketItem Read(kv::ReadTxn& txn, std::string_view key) {
  std::optional<std::string_view> bytes;
  // An empty key is never looked up and an empty record counts as none; both end in the
  // MissingBasket error. The view is decoded into owned strings while the transaction is still
  // open.
  if (!key.empty()) bytes = txn.GetView(kRoot, key);
  if (!bytes || bytes->empty()) throw Error(MissingBasket(txn.path(), key));
  return DecodedBasket(txn, *bytes);
}

void Write(kv::WriteTxn& txn, const BucketItem& item) { txn.Put(kRoot, item.key, item.Encode()); }

}  // namespace

Json BucketValue::ToJson() const {
  Json j = Json::object();
  j["k"] = key;
  j["c"] = count;
  j["b"] = before;
  j["t"] = FormatStamp(update);
  return j;
}

Json BucketItem::ToJson() const {
  Json j = Json::object();
  j["k"] = key;
  j["c"] = caption;
  j["i"] = current ? current->ToJson() : Json(nullptr);
  j["u"] = ListJson(undo);
  j["r"] = ListJson(redo);
  return j;
}

std::string BucketItem::Encode() const {
  msgpack::sbuffer buf;
  lot::Packer pk(buf);
  // Five pairs follow, and the count has to change together with them.
  pk.pack_map(5);
  lot::PackText(pk, "k");
  lot::PackText(pk, key);
  lot::PackText(pk, "c");
  lot::PackText(pk, caption);
  lot::PackText(pk, "i");
  if (current) {
    PackValue(pk, *current);
  } else {
    pk.pack_nil();
  }
  lot::PackText(pk, "u");
  PackList(pk, undo);
  lot::PackText(pk, "r");
  PackList(pk, redo);
  return std::string(buf.data(), buf.size());
}

std::string MissingBasket(const std::string& file, std::string_view key) {
  return fmt::format("{}: 找不到号码篮 {}", file, key);
}

BucketItem BucketItem::Decode(std::string_view bytes) {
  msgpack::object_handle oh = lot::UnpackOne(bytes);
  BucketItem item;
  lot::ForEachMember(oh.get(), "basket", [&](std::string_view key, const msgpack::object& val) {
    if (key == "k") {
      item.key = lot::UnpackText(val, "basket.k");
    } else if (key == "c") {
      item.caption = lot::UnpackText(val, "basket.c");
    } else if (key == "i") {
      // Nil is what Encode writes for a basket without a current step, so it leaves the optional
      // empty.
      if (val.type != msgpack::type::NIL) item.current = UnpackValue(val);
    } else if (key == "u") {
      item.undo = UnpackList(val, "basket.u");
    } else if (key == "r") {
      item.redo = UnpackList(val, "basket.r");
    }
  });
  return item;
}

BucketStore::BucketStore(std::unique_ptr<kv::File> file, OnRemove on_remove)
    : on_remove_(std::move(on_remove)), file_(std::move(file)) {}

kv::File& BucketStore::file() {
  // The test holds only while the caller keeps mu_ locked; without the lock, Close could reset the
  // pointer between the test and the use.
  if (!file_) throw Error("号码篮已关闭");
  return *file_;
}

BucketItem BucketStore::Add(std::string_view key, BucketValue step, std::string_view caption) {
  std::shared_lock lock(mu_);
  BucketItem item;
  file().Update([&](kv::WriteTxn& txn) {
    item = BucketItem();  // Update may run this again from the start
    if (!key.empty()) {
      std::optional<std::string_view> bytes = txn.GetView(kRoot, key);
      if (bytes && !bytes->empty()) item = DecodedBasket(txn, *bytes);
      // With undo [A] and current B, adding C gives undo [A, B] and current C.
      if (item.current) item.undo.push_back(std::move(*item.current));
    }
    item.key = key.empty() ? oid::NewObjectId().Hex() : std::string(key);
    // Stamped inside the transaction, so the steps' times follow the order of the adds.
    step.update = Now();
    // Copied, not moved: a rerun of this function needs step intact.
    item.current = step;
    if (!caption.empty()) item.caption = std::string(caption);
    Write(txn, item);
  });
  return item;
}

BucketValue BucketStore::Undo(std::string_view key) {
  std::shared_lock lock(mu_);
  BucketValue out;
  file().Update([&](kv::WriteTxn& txn) {
    BucketItem item = Read(txn, key);
    if (item.undo.empty()) throw Error("暂无内容可撤销");
    if (item.current) item.redo.push_back(std::move(*item.current));
    // With undo [A, B], current C and an empty redo list, one call leaves undo [A], current B,
    // redo [C]; a second leaves current A and redo [C, B]. The back of each list is thus always
    // the step nearest to the current one.
    item.current = std::move(item.undo.back());
    item.undo.pop_back();
    Write(txn, item);
    out = *item.current;
  });
  return out;
}

BucketValue BucketStore::Redo(std::string_view key) {
  std::shared_lock lock(mu_);
  BucketValue out;
  file().Update([&](kv::WriteTxn& txn) {
    BucketItem item = Read(txn, key);
    if (item.redo.empty()) throw Error("暂无内容可恢复");
    if (item.current) item.undo.push_back(std::move(*item.current));
    // The mirror of Undo: from undo [A], current B, redo [C] it returns to undo [A, B], current C.
    item.current = std::move(item.redo.back());
    item.redo.pop_back();
    Write(txn, item);
    out = *item.current;
  });
  return out;
}

void BucketStore::ReName(std::string_view key, std::string_view caption) {
  std::shared_lock lock(mu_);
  file().Update([&](kv::WriteTxn& txn) {
    BucketItem item = Read(txn, key);
    item.caption = std::string(caption);
    Write(txn, item);
  });
}

void BucketStore::Delete(std::string_view key) {
  std::shared_lock lock(mu_);
  BucketItem item;
  file().Update([&](kv::WriteTxn& txn) {
    item = Read(txn, key);
    txn.Delete(kRoot, key);
  });
  // The pointers refer into item, which must stay unchanged until the loop below is done.
  std::vector<const BucketValue*> steps;
  for (const BucketValue& v : item.undo) steps.push_back(&v);
  for (const BucketValue& v : item.redo) steps.push_back(&v);
  if (item.current) steps.push_back(&*item.current);
  std::optional<Error> first;
  for (const BucketValue* v : steps) {
    try {
      // Runs after the transaction but with mu_ still held shared, so the callback must not call a
      // method of this store that locks mu_: a thread may not lock a shared_mutex it already
      // holds.
      Remove(v->key);
    } catch (const Error& e) {
      if (!first) first = e;
    }
  }
  if (first) throw *first;
}

void BucketStore::Clear() {
  // Query has released the lock before the first Delete takes it. The list is a snapshot: a basket
  // added later survives, and one deleted meanwhile ends the loop with MissingBasket.
  for (const BucketItem& item : Query()) Delete(item.key);
}

std::vector<BucketItem> BucketStore::Query() {
  std::shared_lock lock(mu_);
  std::vector<BucketItem> out;
  file().View([&](kv::ReadTxn& txn) {
    txn.ForEach(kRoot, [&](std::string_view, std::string_view value) {
      out.push_back(DecodedBasket(txn, value));
      return true;
    });
  });
  return out;
}

void BucketStore::Put(const BucketItem& item) {
  std::shared_lock lock(mu_);
  // Nothing is read first, so a stored basket of the same key is replaced whole, undo and redo
  // lists included, and the steps keep the times they carry.
  file().Update([&](kv::WriteTxn& txn) { Write(txn, item); });
}

void BucketStore::Remove(const std::string& set_key) {
  // Takes no lock, which lets Delete call it while holding mu_. Without a callback the code set is
  // left alone.
  if (set_key.empty() || !on_remove_) return;
  on_remove_(set_key);
}

void BucketStore::Close() {
  // Waits for running operations to let go of the shared lock; later ones get the error from
  // file(). Closing twice does no harm.
  std::unique_lock lock(mu_);
  file_.reset();
}

std::unique_ptr<BucketStore> NewBucket(codes::GameId game, const fs::path& temp,
                                       BucketStore::OnRemove on_remove) {
  fs::path dir = temp / "bk";
  std::error_code ec;
  // A folder that already exists sets no error.
  fs::create_directories(dir, ec);
  if (ec) throw Error(FileFailure("mkdir", dir.string(), ec.value()));
  // The width is a minimum: game 6 gives 006, game 1234 gives 1234.
  std::string path = (dir / fmt::format("{:03d}", game)).string();
  return std::make_unique<BucketStore>(kv::File::Open(path, {kRoot}), std::move(on_remove));
}

}  // namespace kelto::workbench
