// Condition trees through the filter factory: the input is the tree "cn" of a run over a set
// large enough for the parallel form, and of a draw test. Nothing is stored.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "codec/register.h"
#include "codes/store.h"
#include "filter/common_modules.h"
#include "filter/module.h"
#include "fuzz.h"
#include "lib/json.h"
#include "workbench/factory.h"
#include "workbench/settings_store.h"
#include "workbench/text_filter.h"

using namespace kelto;

namespace {

constexpr codes::GameId kGame = 4;

workbench::FilterFactory& Factory() {
  static workbench::FilterFactory* factory = [] {
    // Under the temporary folder the environment names, so a test run's own folder holds it.
    static std::string folder =
        (std::filesystem::temp_directory_path() / "kelto-fuzz-tree-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    std::filesystem::create_directories(folder + "/t");
    std::filesystem::create_directories(folder + "/f");
    codes::SetTempPath(folder + "/t");
    workbench::SetFilesPath(folder + "/f");
    codec::RegisterCodecs();
    filter::RegisterCommonModules();
    // The code source of a plain ticket text; the common modules do the filtering.
    filter::RegisterFilter(std::make_shared<workbench::TextFilter>(kGame), {kGame});
    return workbench::GetFilterFactory(kGame).get();
  }();
  return *factory;
}

const codes::FCode& Source() {
  static const codes::FCode* set = [] {
    auto* s = new codes::FCode(codes::NewFCode(kGame));
    for (int i = 0; i < 1500; ++i) s->AddStr(std::to_string(100 + i % 900));
    return s;
  }();
  return *set;
}

}  // namespace

KELTO_FUZZ_TARGET() {
  workbench::FilterFactory& factory = Factory();
  std::optional<Json> tree =
      TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!tree) return 0;
  Json params = {{"co", "123"}, {"ss", 2026001}, {"cn", *tree}};
  codes::FCode set = Source().Clone();
  fuzz::Try([&] { factory.FilterFile(params, set); });
  Json check = {{"p", {{"co", "123"}, {"pp", *tree}}}};
  fuzz::Try([&] { (void)DumpJson(factory.Test(check)); });
  return 0;
}
