#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <fstream>
#include <memory>

#include "codec/register.h"
#include "db/path.h"
#include "lib/stdlog.h"
#include "lot/id.h"
#include "script/modules.h"
#include "script/script_testing.h"

namespace kelto::script {
namespace {

namespace fs = std::filesystem;

testing::TempDir* g_dir = nullptr;
std::vector<testing::CsvDraw>* g_draws = nullptr;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class ScriptEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // QJSEngine needs an application object; it lives until the process ends, after the
    // engines pooled by the main thread.
    static int argc = 1;
    static char name[] = "kelto_script_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");

    codec::RegisterCodecs();
    g_dir = new testing::TempDir;
    const fs::path dir = g_dir->path();
    InitStdLog(false, (dir / "tmp").string());
    db::SetDBPath((dir / "db").string());
    g_draws = new std::vector<testing::CsvDraw>(testing::BuildHis((dir / "db").string(), lot::k3d));
    testing::BuildHis((dir / "db").string(), lot::kSsq);

    const fs::path lib = dir / "formula";
    Write(lib / "lib.js", "module.exports = { twice: (x) => 2 * x, id: Math.random() };\n");
    Write(lib / "sub/inner.js",
          "const lib = require('lib');\nmodule.exports = (x) => lib.twice(x) + 1;\n");
    Write(lib / "parts.js", "exports.one = 1;\nexports.two = 2;\n");
    Write(lib / "bad.js", "throw new Error('bad module');\n");
    Write(lib / "syntax.js", "module.exports = (;\n");
    Write(dir / "secret.js", "module.exports = 'secret';\n");
    fs::create_symlink(dir / "secret.js", lib / "out.js");
    fs::create_directory_symlink(dir, lib / "up");
    SetFormulaPath(lib);
  }

  void TearDown() override {
    delete g_draws;
    delete g_dir;
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ScriptEnvironment);

}  // namespace

const std::vector<testing::CsvDraw>& Draws3d() { return *g_draws; }

const fs::path& TestDir() {
  static const fs::path dir = g_dir->path();
  return dir;
}

fs::path LogFile() { return TestDir() / "tmp" / "logs" / "app.log"; }

std::string Render(const QJSValue& value) {
  if (value.isArray()) {
    std::string out = "[";
    const quint32 n = value.property("length").toUInt();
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
