#include "lib/disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace kelto {
namespace {

// The folder of the tests has room: only the errors that name space count as a full disk.
// (A file system that is full is filled in the key-value store's tests.)
TEST(RefusedForSpace, ByTheErrorWhereThereIsRoom) {
  const std::filesystem::path here = std::filesystem::temp_directory_path();
  ASSERT_FALSE(NoSpaceLeft(here));
  const std::pair<int, bool> cases[] = {
      {ENOSPC, true}, {EDQUOT, true}, {EIO, false}, {0, false}, {EBADF, false}};
  for (const auto& [err, refused] : cases) EXPECT_EQ(RefusedForSpace(err, here), refused) << err;
  EXPECT_EQ(WriteFailure(here / "a.tmp", ENOSPC), "磁盘空间不足");
  EXPECT_EQ(WriteFailure(here / "a.tmp", EIO), "write " + (here / "a.tmp").string() + ": 写入失败");
  EXPECT_FALSE(NoSpaceLeft(here / "missing" / "deeper" / "a.tmp")) << "the nearest folder counts";
}

}  // namespace
}  // namespace kelto
