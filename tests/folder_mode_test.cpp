// The folders the server makes at start take the mode 0777 less the umask, and a folder that
// exists keeps the mode its owner gave it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "server_harness.h"

namespace kelto::e2e::folder_modes {
namespace {

namespace fs = std::filesystem;

TEST(FolderModes, UmaskOnCreationAndAnExistingModeKept) {
  struct Case {
    mode_t umask;
    std::optional<fs::perms> existing;
    fs::perms after;
  };
  using fs::perms;
  const Case cases[] = {
      {022, std::nullopt, perms(0755)},
      {077, std::nullopt, perms(0700)},
      {022, perms(0700), perms(0700)},
      {002, perms(0750), perms(0750)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.umask << " "
                                      << (c.existing ? int(*c.existing) : -1));
    const std::string docs = MakeTempDir() + "/drawdesk";
    ServerProcess::Options options;
    options.extra = {{"path.external.files", docs}};
    options.prepare = [&](const std::string& root) {
      if (!c.existing) return;
      for (const std::string& folder : {root + "/f", root + "/t", docs}) {
        fs::create_directories(folder);
        fs::permissions(folder, *c.existing, fs::perm_options::replace);
      }
    };
    // The server inherits the umask of the process that starts it.
    const mode_t before = umask(c.umask);
    auto server = std::make_unique<ServerProcess>(options);
    umask(before);
    for (const std::string& folder : {server->files(), server->temp(), docs}) {
      EXPECT_EQ(fs::status(folder).permissions() & perms::all, c.after) << folder;
    }
    server.reset();
    std::error_code ec;
    fs::remove_all(fs::path(docs).parent_path(), ec);
  }
}

}  // namespace
}  // namespace kelto::e2e::folder_modes
