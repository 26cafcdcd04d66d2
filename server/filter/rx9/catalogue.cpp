#include "filter/rx9/catalogue.h"

#include <memory>

#include "filter/catalogue.h"
#include "filter/module.h"
#include "filter/rx9/source.h"
#include "filter/sfc/extend.h"
#include "filter/sfc/hmth/hmth.h"

namespace kelto::filter::rx9 {

namespace {

constexpr codes::GameId kGame = 17;
// Played matches of a ticket.
constexpr int kPlayed = 9;

const char* const kTest = "#测试 🚀🚀🚀";

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  FileGroup("znbc", 10, [] { return std::make_unique<sfc::FilterShrink>(kPlayed); },
            Help("中N保C", 5, WheelChoices(kPlayed), "～"), {kGame});
  File("hmth", 10000, [] { return std::make_unique<sfc::hmth::Filter>(kGame); },
       Help(kTest, 1, "", "～"), {kGame});
}

}  // namespace kelto::filter::rx9
