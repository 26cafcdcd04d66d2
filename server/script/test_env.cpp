/*
 * Hands AddGameEnvironment a callback that fills one temporary folder with the log's target and a
 * formula library whose modules load, throw, fail to parse or are no plain file. The library path
 * is set last, once the folder is complete. The accessors derive their paths from that same
 * folder, and Render and Show turn script values and run results into text a test can compare.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "lib/stdlog.h"
#include "lot/id.h"
#include "script/modules.h"
#include "script/script_testing.h"
#include "testing/env.h"

namespace kelto::script {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The draw databases of 福彩3D and 双色球, a log in the folder and a formula library holding
// good and broken modules, a link out of the library and a link to a folder above it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    testing::AddGameEnvironment({lot::k3d, lot::kSsq}, [] {
      const fs::path dir = testing::EnvDir();
      InitStdLog(false, (dir / "tmp").string());
      const fs::path lib = dir / "formula";
      // The id is drawn when the module body runs, so equal ids from two loads show that the body
      // ran once.
      Write(lib / "lib.js", "module.exports = { twice: (x) => 2 * x, id: Math.random() };\n");
      // Requires lib by its bare name from a subfolder and yields 2x + 1, so 3 gives 7.
      Write(lib / "sub/inner.js",
            "const lib = require('lib');\nmodule.exports = (x) => lib.twice(x) + 1;\n");
      Write(lib / "parts.js", "exports.one = 1;\nexports.two = 2;\n");
      Write(lib / "bad.js", "throw new Error('bad module');\n");
      Write(lib / "syntax.js", "module.exports = (;\n");
      Write(dir / "secret.js", "module.exports = 'secret';\n");
      fs::create_symlink(dir / "secret.js", lib / "out.js");
      ::mkfifo((lib / "fifo.js").c_str(), 0600);
      // The empty file has to exist before resize_file can stretch it, here to 17 × 1048576 =
      // 17825792 bytes.
      Write(lib / "big.js", "");
      fs::resize_file(lib / "big.js", size_t{17} << 20);
      fs::create_directory_symlink(dir, lib / "up");
      SetFormulaPath(lib);
    });

}  // namespace

const std::vector<testing::CsvDraw>& Draws3d() { return testing::EnvDraws(lot::k3d); }

const fs::path& TestDir() {
  static const fs::path dir = testing::EnvDir();
  return dir;
}

fs::path LogFile() { return TestDir() / "tmp" / "logs" / "app.log"; }

std::string Render(const QJSValue& value) {
  if (value.isArray()) {
    std::string out = "[";
    const quint32 n = value.property("length").toUInt();
    // Elements go through Render again, so nested arrays come out nested, as in [1,["a"]].
    for (quint32 i = 0; i < n; ++i) out += (i ? "," : "") + Render(value.property(i));
    return out + "]";
  }
  if (value.isError()) return "Error(" + value.property("message").toString().toStdString() + ")";
  if (value.isString()) return "\"" + value.toString().toStdString() + "\"";
  return value.toString().toStdString();
}

std::string Show(const Result& result) {
  return result.ok ? Render(result.value) : "failed: " + result.error;
}

}  // namespace kelto::script
