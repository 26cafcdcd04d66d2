/*
 * Keeps the process-wide settings and the build-time texts in function-local statics, each built
 * on first use, so a caller in another file's static initialiser still finds them ready. The
 * settings object goes out by plain reference, while the data-server base sits behind an atomic
 * shared pointer that is replaced whole.
 */
#include "core/settings.h"

#include <atomic>
#include <filesystem>
#include <vector>

#include "sync/probe.h"

namespace kelto::core {
namespace {

std::string FirstBase(const std::string& bases) {
  std::vector<std::string> all = sync::SplitBases(bases);
  return all.empty() ? std::string() : all.front();
}

std::string SystemTemp() {
  std::error_code ec;
  auto p = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : p.string();
}

Settings MakeDefaults() {
  Settings s;
  s.temp_path = SystemTemp();
  s.files_path = s.temp_path;
  s.external_files_path = s.temp_path;
  s.internal_files_path = s.temp_path;
  return s;
}

// Starts from the first configured base, or from an empty text when the list yields none; a later
// store replaces that start value.
std::atomic<std::shared_ptr<const std::string>>& UrlSlot() {
  static std::atomic<std::shared_ptr<const std::string>> slot{
      std::make_shared<const std::string>(FirstBase(DataServerBases()))};
  return slot;
}

}  // namespace

Settings& GetSettings() {
  static Settings settings = MakeDefaults();
  return settings;
}

// The temporary pointer from load keeps its text alive until the copy is made, so a store in
// between cannot free it.
std::string DataServerUrl() { return *UrlSlot().load(); }

void SetDataServerUrl(std::string url) {
  UrlSlot().store(std::make_shared<const std::string>(std::move(url)));
}

const std::string& Version() {
  static const std::string v = KELTO_VERSION_TEXT;
  return v;
}
const std::string& HomeUrl() {
  static const std::string v = KELTO_HOME_URL_TEXT;
  return v;
}
const std::string& DataServerBases() {
  static const std::string v = KELTO_DATA_SERVERS_TEXT;
  return v;
}
const std::string& DevDataServer() {
  static const std::string v = KELTO_DEV_DATA_SERVER_TEXT;
  return v;
}
const std::string& AppId() {
  static const std::string v = KELTO_APP_ID_TEXT;
  return v;
}

}  // namespace kelto::core
