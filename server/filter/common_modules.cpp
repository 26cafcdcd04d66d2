/*
 * Files the modules common to all games by walking a local table of id, weight, factory and JSON
 * descriptor.
 */
#include "filter/common_modules.h"

#include "filter/kinds.h"
#include "filter/module.h"

namespace kelto::filter {

namespace {

template <class Kind>
ModuleNew Make() {
  // Each call of the returned factory makes a new Kind, so modules made from one entry share no
  // object.
  return []() -> std::unique_ptr<Module> { return std::make_unique<Kind>(); };
}

}  // namespace

void RegisterCommonModules() {
  struct Entry {
    const char* id;
    int64_t weight;
    ModuleNew make;
    const char* descriptor;
  };
  // The empty id is what Condition::method holds for a node without "m". The table ends with this
  // call, but its strings are literals and outlive it.
  const Entry entries[] = {
      {"", 0, Make<FilterEmpty>(), R"( {"h":{"n":"空白分组","m":"～","t":"～"},"w":2})"},
      {"sjzs", 1, Make<FilterRandom>(), R"( {"h":{"n":"随机选注","m":"～","t":"～"},"w":2})"},
      {"zyxz", 2, Make<FilterSimpleSelect>(), R"( {"h":{"n":"自由选注","m":"～","t":"～"},"w":3})"},
      {"sort.asc", 3, Make<FilterSortAsc>(),
       R"( {"h":{"n":"字符 - 升序","m":"～","t":"～"},"w":0})"},
      {"sort.desc", 4, Make<FilterSortDesc>(),
       R"( {"h":{"n":"字符 - 降序","m":"～","t":"～"},"w":0})"},
      {"sort.rnd", 5, Make<FilterSortRandom>(), R"( {"h":{"n":"乱序","m":"～","t":"～"},"w":0})"},
      {"sort.rev", 6, Make<FilterSortReverse>(), R"({"h":{"n":"倒序","m":"～","t":"～"},"w":0})"},
  };
  for (const Entry& e : entries) {
    RegisterModule(NewModuleGroupInfo(e.id, e.weight, e.make, e.descriptor), {codes::GameId{0}});
  }
}

}  // namespace kelto::filter
