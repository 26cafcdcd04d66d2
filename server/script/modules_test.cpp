/*
 * Runs require from real scripts against a prepared library folder and compares the printed result
 * or error text. The first test sends many names through one engine, so its cases share a module
 * cache and their order matters. The second uses two engines to show that the cache is not shared
 * between them.
 */
#include "script/modules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lot/id.h"
#include "script/helper.h"
#include "script/script_testing.h"

namespace kelto::script {
namespace {

namespace fs = std::filesystem;

// The library folder is TestDir()/formula (test_env.cpp); "out.js" links to a file beside the
// folder and "up" to the folder above it.
TEST(Require, LoadsOnlyFromTheLibraryFolder) {
  Helper h;
  h.Init(lot::k3d);
  // Not made canonical, because an absolute name is refused before the disk is looked at and the
  // message repeats it as given, even though the file lies inside the folder.
  const std::string inside = (TestDir() / "formula" / "lib.js").string();
  // Made canonical, because this error comes after the name was resolved and shows the resolved
  // path, not the name.
  const std::string big = fs::canonical(TestDir() / "formula" / "big.js").string();
  // Pairs a script with the text that Show gives for its result; a script that throws is expected
  // as "failed: " and the exception. The links out and up pass the check of the name and are
  // caught only by their resolved location. The name sub is a folder, as sub/inner shows, so it
  // counts as not found.
  struct Case {
    std::string script;
    std::string want;
  } cases[] = {
      {"require('lib').twice(4)", "8"},
      {"require('lib.js') === require('lib')", "true"},
      {"require('./lib').id === require('lib').id", "true"},
      {"require('sub/inner')(3)", "7"},
      {"const {one, two} = require('parts'); one + two", "3"},
      {"require('../secret')", "failed: URIError: 无效的模块路径: ../secret"},
      {"require('sub/../../secret')", "failed: URIError: 无效的模块路径: sub/../../secret"},
      {"require('/etc/hostname')", "failed: URIError: 无效的模块路径: /etc/hostname"},
      {"require('" + inside + "')", "failed: URIError: 无效的模块路径: " + inside},
      {"require('out')", "failed: URIError: 无效的模块路径: out"},
      {"require('up/secret')", "failed: URIError: 无效的模块路径: up/secret"},
      {"require('missing')", "failed: URIError: 找不到模块: missing"},
      {"require('sub')", "failed: URIError: 找不到模块: sub"},
      {"require('fifo')", "failed: URIError: 找不到模块: fifo"},
      {"require('big')", "failed: URIError: 文件超过16MB的上限: " + big},
      {"require('')", "failed: URIError: 无效的模块路径: "},
      {"require('bad')", "failed: Error: bad module"},
      {"require('bad')", "failed: Error: bad module"},  // a failed module runs again
      {"try { require('missing'); 1 } catch (e) { 2 }", "2"},
  };
  // All cases run on the same Helper, so the comparisons of lib with itself hold only if separate
  // require calls return the cached module.
  for (const Case& c : cases) EXPECT_EQ(Show(h.RunString(c.script)), c.want) << c.script;
  const std::string syntax = Show(h.RunString("require('syntax')"));
  // Only the start of the message is compared, since the rest is the engine's own wording.
  EXPECT_EQ(syntax.rfind("failed: SyntaxError", 0), 0u) << syntax;
}

// Modules are cached per engine: a second engine runs the file again.
TEST(Require, CachedPerEngine) {
  // Both engines live on the same thread, so a difference between them cannot come from per-thread
  // state.
  Helper a, b;
  a.Init(lot::k3d);
  b.Init(lot::k3d);
  const std::string id = Show(a.RunString("require('lib').id"));
  // A separate run on the same engine must still find the module that the earlier run loaded.
  EXPECT_EQ(Show(a.RunString("require('lib').id")), id);
  // This works only while lib.js produces a different id each time it is run; a constant id would
  // fail here even with separate caches.
  EXPECT_NE(Show(b.RunString("require('lib').id")), id);
}

}  // namespace
}  // namespace kelto::script
