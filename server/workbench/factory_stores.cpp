// The basket and saved-set operations of the filter factory.

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/named_file.h"
#include "workbench/factory.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

namespace {

constexpr char kBadParams[] = "无效参数";

const Json& ObjectParam(const Json& body) {
  const Json* p = Member(body, "p");
  if (p == nullptr || !p->is_object()) throw Error(kBadParams);
  return *p;
}

std::string Text(const Json& p, std::string_view key) { return TextOf(Member(p, key)); }

// A stored document; nesting past kMaxJsonDepth throws its own error.
Json ParseStored(std::string_view text) { return ParseStoredJson(text); }

// Saved condition trees are small; a larger file (or a device that never ends) is refused.
std::string ReadWholeFile(const std::string& path) { return ReadNamedFile(path, kTreeFileLimit); }

// Process-wide holder of the callback; mu guards each read and replacement of fn.
struct Remover {
  std::mutex mu;
  OmissionRemover fn;
};

// The holder is created on first use and never destroyed, so it can still be reached while other
// statics are torn down.
Remover& TheRemover() {
  static Remover* r = new Remover();
  return *r;
}

}  // namespace

// An empty function switches the callback off, since SettingsDelete tests it before calling.
void SetOmissionRemover(OmissionRemover remover) {
  std::lock_guard lock(TheRemover().mu);
  TheRemover().fn = std::move(remover);
}

Json FilterFactory::BucketAdd(const Json& body) {
  const Json& p = ObjectParam(body);
  // The caller names a set that already exists, so the step has its count but 0 as the count
  // before.
  BucketValue step{Text(p, "id"), 0, IntOf(Member(p, "no")), std::nullopt};
  return bucket_->Add(Text(p, "key"), std::move(step), Text(p, "t")).ToJson();
}

Json FilterFactory::BucketUndo(const Json& body) {
  return bucket_->Undo(Text(ObjectParam(body), "key")).ToJson();
}

Json FilterFactory::BucketRedo(const Json& body) {
  return bucket_->Redo(Text(ObjectParam(body), "key")).ToJson();
}

Json FilterFactory::BucketReName(const Json& body) {
  const Json& p = ObjectParam(body);
  bucket_->ReName(Text(p, "key"), Text(p, "t"));
  return true;
}

Json FilterFactory::BucketDelete(const Json& body) {
  bucket_->Delete(Text(ObjectParam(body), "key"));
  return true;
}

Json FilterFactory::BucketQuery(const Json&) {
  Json all = Json::array();
  for (const BucketItem& item : bucket_->Query()) all.push_back(item.ToJson());
  return all;
}

Json FilterFactory::BucketClear(const Json&) {
  bucket_->Clear();
  return true;
}

Json FilterFactory::SettingsQuery(const Json& body) {
  std::vector<SettingsItem> items = settings_->Query();
  // Unlike the other operations, "p" is optional here: without an object the reply holds the
  // stored sets alone.
  const Json* p = Member(body, "p");
  if (p != nullptr && p->is_object()) {
    for (SettingsItem& f : JsonFiles(Text(*p, "path"), GetListingScope())) {
      items.push_back(std::move(f));
    }
  }
  // Sorting waits until both sources are in one list, so files and stored sets interleave by
  // update time.
  SortByUpdate(items);
  Json all = Json::array();
  for (const SettingsItem& item : items) all.push_back(item.ToJson());
  return all;
}

Json FilterFactory::SettingsAdd(const Json& body) {
  const Json& p = ObjectParam(body);
  std::string tree = Text(p, "v");
  // A tree nested too deep to be read back is refused now rather than stored; a text that
  // is not JSON at all is stored as given.
  try {
    // The parsed value is dropped; the call is made for its depth check. That error is not a
    // Json::exception, so it passes the catch and stops the Put.
    ParseJson(tree);
  } catch (const Json::exception&) {
  }
  return settings_->Put(Text(p, "k"), tree, Text(p, "t")).ToJson();
}

Json FilterFactory::SettingsReName(const Json& body) {
  const Json& p = ObjectParam(body);
  settings_->ReName(Text(p, "k"), Text(p, "t"));
  return true;
}

Json FilterFactory::SettingsGet(const Json& body) {
  const Json& p = ObjectParam(body);
  std::string key = Text(p, "k");
  std::string file = Text(p, "f");
  // A key wins over a file. An unknown key becomes empty text, which fails in the parser instead
  // of returning an empty tree.
  if (file.empty() || !key.empty()) return ParseStored(settings_->Get(key).value_or(""));
  return ParseStored(ReadWholeFile(file));
}

Json FilterFactory::SettingsDelete(const Json& body) {
  const Json* p = Member(body, "p");
  Json unescaped;
  if (p != nullptr && p->is_string()) {
    // "p" may also arrive as JSON text. The parsed value lives in unescaped, which must stay in
    // scope as long as p points at it.
    unescaped = TryParseJson(p->get<std::string>()).value_or(Json());  // null on failure
    p = &unescaped;
  }
  if (p == nullptr || !p->is_object()) throw Error(kBadParams);
  std::string key = Text(*p, "k");
  OmissionRemover remove;
  {
    // The callback is copied under the lock and called after its release, so a slow one blocks
    // nobody and one that calls SetOmissionRemover does not deadlock.
    std::lock_guard lock(TheRemover().mu);
    remove = TheRemover().fn;
  }
  // The statistics go first: if the callback throws, the saved set is still there and the deletion
  // can be repeated.
  if (remove) remove(id_, key);
  settings_->Delete(key);
  return true;
}

Json FilterFactory::SettingsClear(const Json&) {
  settings_->Clear();
  return true;
}

}  // namespace kelto::workbench
