#pragma once

// The formula library that scripts load with require(name): CommonJS-style modules, read only
// from one folder.

#include <QJSValue>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class QJSEngine;

namespace kelto::script {

// The formula library folder; empty (the default) means the folder "formula" in the working
// folder at the time of each require. Safe from any thread.
void SetFormulaPath(const std::filesystem::path& path);
std::filesystem::path FormulaPath();

// The file that require(name) loads from the library folder root: the name is a relative path
// without ".." parts, tried as given and then with ".js" appended; the file found must be a
// regular file that lies inside root once symbolic links are resolved. Returns its canonical
// path; throws kelto::Error "无效的模块路径: <name>" for a name that would leave the folder and
// "找不到模块: <name>" when there is no such file.
std::filesystem::path ResolveModule(const std::filesystem::path& root, std::string_view name);

// The modules one engine has loaded, by canonical path. Not thread-safe: it belongs to the
// engine's thread, like the engine.
class ModuleCache {
 public:
  explicit ModuleCache(QJSEngine* engine) : engine_(engine) {}

  // Called from script: the module.exports of the named module, running the file once as
  // function (exports, require, module) on first use. A failure throws a script exception in
  // the engine (and returns undefined); a module whose run fails is not kept, so a later
  // require runs it again.
  QJSValue Require(const QString& name, const QJSValue& require);

 private:
  QJSEngine* engine_;
  std::map<std::string, QJSValue> modules_;  // canonical path -> module object
};

}  // namespace kelto::script
