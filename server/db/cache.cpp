/*
 * Stores a game's documents in a key-value file and turns lists of them into MessagePack and back.
 * Document reads and writes first split the key into a name and a bucket, and that pair is the
 * slot the file sees. The version mark is a slot of the same file, kept as eight bytes, most
 * significant first. Storage holds no copy of the documents, so a read goes to the file.
 */
#include "db/cache.h"

#include <spdlog/spdlog.h>

#include "kv/file.h"
#include "lib/error.h"
#include "lot/msgpack.h"

namespace kelto::db {
namespace {

constexpr std::string_view kMarkBucket = "a";
constexpr std::string_view kMarkKey = "since";
constexpr std::string_view kDefaultBucket = "s";
constexpr const char* kNotFound = "找不到查询的内容";

// Both views may borrow from the key given to Split, so a Slot must not outlive that key.
struct Slot {
  std::string_view name;
  std::string_view bucket;
};

// "k1.o" is name "k1" in bucket "o"; "a.b.c" is "a" in "b.c"; "notice" is "notice" in "s".
Slot Split(std::string_view key) {
  std::size_t dot = key.find('.');
  if (dot == std::string_view::npos) return {key, kDefaultBucket};
  return {key.substr(0, dot), key.substr(dot + 1)};
}

void PackCache(lot::Packer& pk, const Cache& doc) {
  // The map header states the number of pairs up front, so it must match what follows: two pairs,
  // or three when "d" is written.
  pk.pack_map(doc.del ? 3 : 2);
  lot::PackText(pk, "k");
  lot::PackText(pk, doc.key);
  lot::PackText(pk, "v");
  lot::PackBytes(pk, doc.value);
  if (doc.del) {
    lot::PackText(pk, "d");
    pk.pack(true);
  }
}

}  // namespace

std::string EncodeMsgpack(const std::vector<Cache>& docs) {
  msgpack::sbuffer buf;
  lot::Packer pk(buf);
  pk.pack_array(static_cast<std::uint32_t>(docs.size()));
  for (const Cache& doc : docs) PackCache(pk, doc);
  return std::string(buf.data(), buf.size());
}

std::vector<Cache> DecodeCaches(std::string_view bytes) {
  // The objects visited below point into memory owned by oh, so it has to stay alive until the
  // loop ends.
  msgpack::object_handle oh = lot::UnpackOne(bytes);
  std::vector<Cache> docs;
  lot::ForEachElement(oh.get(), "document page", [&](const msgpack::object& o) {
    Cache doc;
    lot::ForEachMember(o, "document", [&](std::string_view key, const msgpack::object& v) {
      // Members with other names are skipped, and an absent one leaves the default: without "d"
      // the document is not a deletion.
      if (key == "k") {
        doc.key = lot::UnpackText(v, "k");
      } else if (key == "v") {
        doc.value = lot::UnpackText(v, "v");
      } else if (key == "d") {
        doc.del = lot::UnpackBool(v, "d");
      }
    });
    docs.push_back(std::move(doc));
  });
  return docs;
}

std::unique_ptr<Storage> Storage::Open(const std::string& path) {
  kv::FileOptions options;
  options.mode = 0666;
  return std::unique_ptr<Storage>(
      new Storage(kv::File::Open(path, {std::string(kMarkBucket)}, options)));
}

Storage::Storage(std::unique_ptr<kv::File> file) : file_(std::move(file)) {}

Storage::~Storage() = default;

void Storage::Add(const std::vector<Cache>& docs) {
  if (docs.empty()) return;
  file_->Update([&](kv::WriteTxn& txn) {
    for (const Cache& doc : docs) {
      Slot slot = Split(doc.key);
      if (doc.del) {
        txn.Delete(slot.bucket, slot.name);
      } else {
        txn.Put(slot.bucket, slot.name, doc.value);
      }
    }
  });
}

// Looks at key and value alone; unlike Add, it stores the document even when del is set.
void Storage::Put(const Cache& doc) {
  Slot slot = Split(doc.key);
  file_->Put(slot.bucket, slot.name, doc.value);
}

void Storage::Delete(const Cache& doc) {
  Slot slot = Split(doc.key);
  file_->Delete(slot.bucket, slot.name);
}

Cache Storage::Get(std::string_view key) {
  std::optional<Cache> doc = Find(key);
  if (!doc) throw Error(kNotFound);
  return std::move(*doc);
}

std::optional<Cache> Storage::Find(std::string_view key) {
  Slot slot = Split(key);
  if (slot.name.empty() || slot.bucket.empty()) return std::nullopt;
  std::optional<std::string> value = file_->Get(slot.bucket, slot.name);
  if (!value || value->empty()) return std::nullopt;
  Cache doc;
  // The key comes back as it was asked for: a document put as "k1" and read as "k1.s" carries
  // "k1.s".
  doc.key = std::string(key);
  doc.value = std::move(*value);
  return doc;
}

std::int64_t Storage::Since() {
  std::optional<std::string> mark;
  try {
    mark = file_->Get(kMarkBucket, kMarkKey);
  } catch (const Error& e) {
    spdlog::warn("document cache {}: {}", file_->path(), e.what());
    return 0;
  }
  // The store writes exactly 8 bytes; a longer slot (written through the document key
  // "since.a") is read from its first 8, a shorter one counts as never set.
  if (!mark || mark->size() < 8) return 0;
  std::uint64_t v = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits. Six zero
  // bytes followed by 1 and 2 give 1 << 8 | 2 = 258.
  for (int i = 0; i < 8; ++i) v = v << 8 | static_cast<unsigned char>((*mark)[i]);
  return static_cast<std::int64_t>(v);
}

void Storage::SetSince(std::int64_t since) {
  char bytes[8];
  auto v = static_cast<std::uint64_t>(since);
  for (int i = 7; i >= 0; --i, v >>= 8) bytes[i] = static_cast<char>(v & 0xff);
  file_->Put(kMarkBucket, kMarkKey, std::string_view(bytes, 8));
}

std::vector<Cache> Storage::Query(std::int64_t) { throw Error(kNotFound); }

}  // namespace kelto::db
