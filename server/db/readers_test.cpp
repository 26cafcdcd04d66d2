/*
 * Checks that the first of two equal keys wins, that a present empty value differs from an absent
 * key, and that case matters.
 */
#include "db/readers.h"

#include <gtest/gtest.h>

namespace kelto::db {
namespace {

TEST(FirstArg, TakesTheFirstOccurrence) {
  Params p;
  p.emplace("id", "2");
  p.emplace("k", "");
  p.emplace("id", "3");
  EXPECT_EQ(FirstArg(p, "id"), std::optional<std::string>("2"));
  EXPECT_EQ(FirstArg(p, "k"), std::optional<std::string>(""));
  EXPECT_EQ(FirstArg(p, "ID"), std::nullopt);
  EXPECT_EQ(Arg(p, "x"), "");
}

}  // namespace
}  // namespace kelto::db
