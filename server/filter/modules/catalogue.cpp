#include "filter/modules/catalogue.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/catalogue.h"
#include "filter/modules/hz_group.h"

namespace kelto::filter::modules {

using features::Kd, features::Max, features::Min, features::SumBy, features::SumWei;

namespace {

// The default range of both the value and the keep editor, 0 … x.
std::string RI(int x) {
  return fmt::format(R"({{"r":{{"n":0,"x":{0}}},"i":{{"n":0,"x":{0}}}}})", x);
}

}  // namespace

void RegisterCatalogue() {
  File("hz.g", 2, [] { return std::make_unique<FilterHzGroup>(); }, Help("和值 - 选位置", 1),
       {10, 5, 3, 2, 22, 9, 11});
  const std::vector<codes::GameId> digits = {10, 5, 4, 1};
  FileAdv("zd", 3, "最大号码", Max, 14, RI(14), digits);
  FileAdv("zx", 4, "最小号码", Min, 14, RI(9), digits);
  // 七星彩's seventh number runs to 14, so its span does too.
  FileAdv("jhjj", 5, "跨度", Kd, 14, RI(14), {10});
  FileAdv("jhjj", 5, "跨度", Kd, 9, RI(9), {5, 4, 1});
  FileAdv("hzw", 2, "和值尾数", SumWei, 0, RI(9), digits);
}

}  // namespace kelto::filter::modules
