/*
 * Finds formula modules on disk and runs them inside one script engine. Require has the host turn
 * a name into a canonical path and then into source text, wraps that text in a function, calls it
 * and hands back what the module exported. The path is also the cache key, so resolution comes
 * before the lookup and different spellings of one file share one module object. Failures before
 * the run are C++ exceptions that Require turns into script exceptions. The folder setting is
 * shared by all threads behind a mutex, while each ModuleCache works on its own engine.
 */
#include "script/modules.h"

#include <QJSEngine>
#include <QJSManagedValue>
#include <mutex>

#include "lib/error.h"
#include "script/helper.h"

namespace kelto::script {

namespace fs = std::filesystem;

namespace {

struct Folder {
  std::mutex mu;
  fs::path path;
};

// The folder is allocated once and never deleted, so it stays usable by code that runs during
// static destruction.
Folder& TheFolder() {
  static Folder* folder = new Folder;
  return *folder;
}

// Compares whole path components, not characters: for root /a/b the file /a/bc/x fails at "bc",
// which a plain string prefix test would accept. The root itself is not inside, because the file
// must have at least one component left over.
bool Inside(const fs::path& root, const fs::path& file) {
  auto r = root.begin(), f = file.begin();
  for (; r != root.end(); ++r, ++f) {
    if (f == file.end() || *r != *f) return false;
  }
  return f != file.end();
}

}  // namespace

void SetFormulaPath(const fs::path& path) {
  Folder& f = TheFolder();
  std::lock_guard lock(f.mu);
  f.path = path;
}

fs::path FormulaPath() {
  Folder& f = TheFolder();
  // The lock covers the copy made for the return value, so the caller holds its own path and a
  // concurrent SetFormulaPath cannot change it.
  std::lock_guard lock(f.mu);
  return f.path.empty() ? fs::path("formula") : f.path;
}

fs::path ResolveModule(const fs::path& root, std::string_view name) {
  const std::string shown(name);
  const fs::path relative(shown);
  // An absolute name has to be refused here, because joining it with operator/ would discard the
  // base folder altogether.
  bool valid = !relative.empty() && !relative.has_root_path();
  // Any ".." part is refused before the disk is touched, even in a name such as sub/../lib that
  // would end up inside the folder.
  for (const fs::path& part : relative) valid = valid && part != "..";
  if (!valid) throw Error("无效的模块路径: " + shown);

  std::error_code ec;
  // The root is made canonical too, since Inside compares it with canonical files. A library
  // folder that does not exist is reported as a missing module.
  const fs::path base = fs::canonical(root, ec);
  if (ec) throw Error("找不到模块: " + shown);
  for (const fs::path& candidate : {base / relative, base / (shown + ".js")}) {
    fs::path file = fs::canonical(candidate, ec);
    // A candidate that is absent or not a regular file only moves the search on, so a folder named
    // sub does not hide sub.js beside it.
    if (ec || !fs::is_regular_file(file, ec)) continue;
    // A regular file outside the folder ends the search with an error; the next candidate is not
    // tried.
    if (!Inside(base, file)) throw Error("无效的模块路径: " + shown);
    return file;
  }
  throw Error("找不到模块: " + shown);
}

QJSValue ModuleCache::Require(const QString& name, const QJSValue& require) {
  fs::path file;
  std::string source;
  try {
    file = TheHost().Resolve(name.toStdString());
    if (auto it = modules_.find(file.string()); it != modules_.end()) {
      // Reads "exports" from the stored module object at each call, so a module that replaced
      // module.exports is seen with its final value.
      return it->second.property("exports");
    }
    source = TheHost().Read(file.string());
  } catch (const Error& e) {
    // The script exception is left pending in the engine and the undefined returned with it is
    // only a placeholder.
    engine_->throwError(QJSValue::URIError, QString::fromStdString(e.what()));
    return {};
  }

  // The wrapper keeps the file's first line on line 1, so messages give the file's own lines.
  const QString path = QString::fromStdString(file.string());
  QStringList trace;
  // The newline before the closing brace keeps a line comment at the end of the source from
  // swallowing the brace.
  QJSValue factory = engine_->evaluate(
      "(function (exports, require, module) {" + QString::fromStdString(source) + "\n})", path, 1,
      &trace);
  // A nonempty trace means that evaluate threw, for example on a syntax error, and factory then
  // holds the thrown value, which is passed on to the caller.
  if (!trace.isEmpty() || !factory.isCallable()) {
    engine_->throwError(factory);
    return {};
  }
  QJSValue module = engine_->newObject();
  QJSValue exports = engine_->newObject();
  module.setProperty("exports", exports);
  modules_[file.string()] = module;  // before the run, so that cycles see the partial exports
  // Calling through QJSManagedValue leaves an exception pending in the engine, where hasError
  // finds it, instead of returning it like an ordinary result.
  QJSManagedValue(factory, engine_).call({exports, require, module});
  if (engine_->hasError() || engine_->isInterrupted()) {
    // Removes the entry made before the run, so that a half-filled exports object is not served to
    // later calls. An interrupted run has no exception to pass on and just returns undefined.
    modules_.erase(file.string());
    if (engine_->hasError()) engine_->throwError(engine_->catchError());
    return {};
  }
  // Reads the property again instead of returning the local exports, because the module may have
  // assigned a new value to module.exports.
  return module.property("exports");
}

}  // namespace kelto::script
