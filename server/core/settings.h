#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kelto::core {

// Process-wide settings. Written once by start-up before serving begins and only read
// afterwards, without a lock; the data-server base alone may be replaced while others read it.
struct Settings {
  std::string temp_path;
  std::string files_path;
  std::string external_files_path;
  std::string internal_files_path;
  std::string documents_path;
  std::string db_path;
  std::string local_url;
  std::string listen_host = "127.0.0.1";
  // Further Origins a development build lets through ("server.origins", comma separated).
  std::vector<std::string> origins;
  int port = 8886;
};

Settings& GetSettings();

// The data-server base: readers see the old or the new text, never a mixture.
std::string DataServerUrl();
void SetDataServerUrl(std::string url);

// The link-time version text; empty in a development build.
const std::string& Version();
inline bool IsRelease() { return !Version().empty(); }

// Build settings (addresses and identifiers), empty or loopback by default.
const std::string& HomeUrl();
const std::string& DataServerBases();  // comma separated, in probe order
const std::string& DevDataServer();
const std::string& AppId();
inline constexpr char kTemplateAppId[] = "com.example.kelto_app";

}  // namespace kelto::core
