/*
 * Keeps each saved set as two entries under one key, a MessagePack record and the tree text,
 * written and removed together in one transaction. Store operations hold the mutex shared and
 * Close holds it exclusively, so the file cannot go away under a running transaction. Opening a
 * store first prepares the folder and moves older files into it. Separately, a folder listing
 * checks the folder against the allowed roots, then walks it and yields the same item type without
 * touching a store.
 */
#include "workbench/settings_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "codes/store.h"
#include "kv/damaged.h"
#include "lib/error.h"
#include "lot/msgpack.h"
#include "oid/object_id.h"
#include "workbench/version_mark.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

namespace {

// Both names are part of the stored file's layout: changing one would leave existing entries out
// of reach.
constexpr char kSettingsRoot[] = "root";
constexpr char kValue[] = "value";

// Games whose saved sets older installations kept under <files>/db, in the order they move.
constexpr codes::GameId kMovedGames[] = {18, 4, 5, 10, 17, 8, 7, 1, 22, 23, 24, 20, 19};

// Game 22 gives 30000022: the digit 3, then the id padded to seven digits.
std::string FileName(codes::GameId game) { return fmt::format("3{:07d}", game); }

struct FilesFolder {
  std::mutex mu;
  fs::path path;
};

FilesFolder& TheFiles() {
  static FilesFolder* f = new FilesFolder();
  return *f;
}

// A stored record; one that cannot be read fails naming the file.
SettingsItem DecodedSettings(const kv::ReadTxn& txn, std::string_view bytes) {
  return kv::DecodeRecord(txn.path(), bytes, SettingsItem::Decode);
}

SettingsItem ReadSettings(kv::ReadTxn& txn, std::string_view key) {
  std::optional<std::string_view> bytes;
  // An empty key is not looked up and ends in the same error as a missing or empty record.
  if (!key.empty()) bytes = txn.GetView(kSettingsRoot, key);
  if (!bytes || bytes->empty()) throw Error(MissingSettings(txn.path(), key));
  return DecodedSettings(txn, *bytes);
}

// The text from the last "." of the last path element ("/" or "\" separated).
std::string_view Extension(std::string_view name) {
  size_t sep = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/c" has its dot at 1 and its
  // separator at 3, so it has no extension.
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
  return name.substr(dot);
}

// One state serves the whole recursion, so `entries` counts across all folders and not per folder.
struct WalkState {
  const ListingScope& scope;
  size_t entries = 0;
  std::vector<SettingsItem>& out;
};

void Walk(const fs::path& dir, int depth, WalkState& w) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  // A folder that cannot be opened adds nothing and does not end the walk of its siblings.
  if (ec) return;
  std::vector<fs::directory_entry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // Counted before any filtering, so folders and other files use up the limit too. With a limit
    // of 3, the fourth entry throws.
    if (++w.entries > w.scope.entries) {
      throw Error(fmt::format("文件夹中的条目超过{}个的上限", w.scope.entries));
    }
    entries.push_back(*it);
  }
  // Directory iteration has no specified order; sorting by name makes the listing repeatable.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.path().filename().string() < b.path().filename().string();
  });
  for (const fs::directory_entry& e : entries) {
    std::error_code sec;
    fs::file_status st = e.symlink_status(sec);  // links to folders are not followed
    if (sec) continue;
    if (fs::is_directory(st)) {
      // The starting folder has depth 0, so a scope depth of 0 lists its own files only and 8
      // reaches eight levels down.
      if (depth < w.scope.depth) Walk(e.path(), depth + 1, w);
      continue;
    }
    std::string name = e.path().filename().string();
    // The comparison is case-sensitive: "a.JSON" is passed over.
    if (Extension(name) != ".json") continue;
    SettingsItem item;
    item.caption = name;
    item.file = e.path().string();
    w.out.push_back(std::move(item));
  }
}

// Whether `folder` is `root` or lies below it, after resolving "..", "." and links.
bool Inside(const fs::path& folder, const fs::path& root) {
  std::error_code ec;
  fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path r = fs::weakly_canonical(root, ec);
  // An empty root has no elements to compare, so the loop below would accept any folder for it.
  if (ec || r.empty()) return false;
  // Compared element by element, not as text: /data/sets2 begins with the characters of /data/sets
  // but is not inside it.
  auto fi = f.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
    if (ri->empty()) continue;  // the trailing separator of a root written with one
    if (fi == f.end() || *fi != *ri) return false;
  }
  return true;
}

std::mutex g_scope_mu;
ListingScope g_scope;  // guarded by g_scope_mu

}  // namespace

Json SettingsItem::ToJson() const {
  Json j = Json::object();
  j["k"] = key;
  j["t"] = caption;
  j["c"] = FormatStamp(create);
  j["u"] = FormatStamp(update);
  if (!file.empty()) j["f"] = file;
  return j;
}

std::string SettingsItem::Encode() const {
  msgpack::sbuffer buf;
  lot::Packer pk(buf);
  // The count must equal the number of pairs packed below, so a new field has to raise it.
  pk.pack_map(4);
  lot::PackText(pk, "k");
  lot::PackText(pk, key);
  lot::PackText(pk, "t");
  lot::PackText(pk, caption);
  lot::PackText(pk, "u");
  PackStamp(pk, update);
  lot::PackText(pk, "c");
  PackStamp(pk, create);
  return std::string(buf.data(), buf.size());
}

std::string MissingSettings(const std::string& file, std::string_view key) {
  return fmt::format("{}: 找不到模板 {}", file, key);
}

SettingsItem SettingsItem::Decode(std::string_view bytes) {
  msgpack::object_handle oh = lot::UnpackOne(bytes);
  SettingsItem item;
  // Members may come in any order. Unknown ones are ignored and absent ones leave the field at its
  // default.
  lot::ForEachMember(oh.get(), "settings", [&](std::string_view key, const msgpack::object& v) {
    if (key == "k") {
      item.key = lot::UnpackText(v, "settings.k");
    } else if (key == "t") {
      item.caption = lot::UnpackText(v, "settings.t");
    } else if (key == "u") {
      item.update = UnpackStamp(v, "settings.u");
    } else if (key == "c") {
      item.create = UnpackStamp(v, "settings.c");
    }
  });
  return item;
}

void SortByUpdate(std::vector<SettingsItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const SettingsItem& a, const SettingsItem& b) {
    // An absent time never goes before another, even an absent one, as a strict weak ordering
    // requires. Updates 5, absent, 9 come out as 9, 5, absent.
    if (!a.update) return false;
    return !b.update || *a.update > *b.update;
  });
}

SettingsStore::SettingsStore(std::unique_ptr<kv::File> file) : file_(std::move(file)) {}

// Call with mu_ held; the reference is good only until the lock is released, since Close destroys
// the file.
kv::File& SettingsStore::file() {
  if (!file_) throw Error("过滤设置已关闭");
  return *file_;
}

SettingsItem SettingsStore::Put(std::string_view key, std::string_view text,
                                std::string_view caption) {
  // Shared even for writing: this lock only holds off Close, and writers are left to the file's
  // transactions.
  std::shared_lock lock(mu_);
  // Read once outside the transaction, so a new set gets equal create and update times, however
  // often the body runs.
  Stamp now = Now();
  SettingsItem item;
  file().Update([&](kv::WriteTxn& txn) {
    item = SettingsItem();  // Update may run this again from the start
    if (!key.empty()) {
      std::optional<std::string_view> bytes = txn.GetView(kSettingsRoot, key);
      if (bytes && !bytes->empty()) item = DecodedSettings(txn, *bytes);
      item.key = std::string(key);
    } else {
      item.key = oid::NewObjectId().Hex();
      item.create = now;
    }
    // Covers a given key that is not stored yet and a stored record without a creation time.
    if (!item.create) item.create = now;
    item.update = now;
    if (!caption.empty()) item.caption = std::string(caption);
    txn.Put(kValue, item.key, text);
    txn.Put(kSettingsRoot, item.key, item.Encode());
  });
  return item;
}

std::optional<std::string> SettingsStore::Get(std::string_view key) {
  std::shared_lock lock(mu_);
  if (key.empty()) return std::nullopt;
  return file().Get(kValue, key);
}

std::vector<SettingsItem> SettingsStore::Query() {
  std::shared_lock lock(mu_);
  std::vector<SettingsItem> out;
  file().View([&](kv::ReadTxn& txn) {
    txn.ForEach(kSettingsRoot, [&](std::string_view, std::string_view value) {
      out.push_back(DecodedSettings(txn, value));
      return true;
    });
  });
  return out;
}

// Leaves the update time alone, so a rename does not change the set's place in SortByUpdate.
void SettingsStore::ReName(std::string_view key, std::string_view caption) {
  std::shared_lock lock(mu_);
  file().Update([&](kv::WriteTxn& txn) {
    SettingsItem item = ReadSettings(txn, key);
    item.caption = std::string(caption);
    txn.Put(kSettingsRoot, key, item.Encode());
  });
}

void SettingsStore::Delete(std::string_view key) {
  std::shared_lock lock(mu_);
  if (key.empty()) return;  // such a key is never stored
  file().Update([&](kv::WriteTxn& txn) {
    txn.Delete(kValue, key);
    txn.Delete(kSettingsRoot, key);
  });
}

void SettingsStore::Clear() {
  // Query and Delete each lock mu_ themselves, so it must not be held here. Sets stored after the
  // query are not deleted.
  for (const SettingsItem& item : Query()) Delete(item.key);
}

void SettingsStore::Close() {
  std::unique_lock lock(mu_);
  file_.reset();
}

void SetFilesPath(const fs::path& path) {
  std::lock_guard lock(TheFiles().mu);
  TheFiles().path = path;
}

fs::path FilesPath() {
  std::lock_guard lock(TheFiles().mu);
  return TheFiles().path;
}

void CheckVersion(const fs::path& folder, const fs::path& files) {
  if (GetVersion(folder) == 1) return;
  for (codes::GameId game : kMovedGames) {
    fs::path from = files / "db" / FileName(game);
    // Also lets a broken-off move resume: files already moved are gone from the old folder and are
    // skipped on the next call.
    if (!codes::IsExist(from)) continue;
    std::error_code ec;
    fs::rename(from, folder / FileName(game), ec);
    if (ec) throw Error(FileFailure("rename", from.string(), ec.value()));
  }
  PutVersion(folder, 1);
}

std::unique_ptr<SettingsStore> NewSettings(codes::GameId game, const fs::path& files) {
  fs::path folder = files / "3";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directory(folder, ec);
    if (ec) throw Error(FileFailure("mkdir", folder.string(), ec.value()));
  }
  // Must come before the open below, so that a file moved from the old folder is the one opened.
  CheckVersion(folder, files);
  return std::make_unique<SettingsStore>(
      kv::File::Open((folder / FileName(game)).string(), {kSettingsRoot, kValue}));
}

void SetListingScope(ListingScope scope) {
  std::lock_guard lock(g_scope_mu);
  g_scope = std::move(scope);
}

// Returns a copy, so a walk keeps one scope even if another is set meanwhile.
ListingScope GetListingScope() {
  std::lock_guard lock(g_scope_mu);
  return g_scope;
}

std::vector<SettingsItem> JsonFiles(const fs::path& folder, const ListingScope& scope) {
  std::vector<SettingsItem> out;
  if (folder.empty()) return out;
  // With no roots this is false, so every non-empty folder is refused.
  bool allowed = std::any_of(scope.roots.begin(), scope.roots.end(),
                             [&](const fs::path& root) { return Inside(folder, root); });
  if (!allowed) throw Error("无权列出该文件夹: " + folder.string());
  WalkState w{scope, 0, out};
  Walk(folder, 0, w);
  return out;
}

}  // namespace kelto::workbench
