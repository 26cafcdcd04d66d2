// kelto_server: the local HTTP service of the workbench.
#include <pthread.h>

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "core/command.h"
#include "core/memory.h"
#include "core/server.h"
#include "core/settings.h"
#include "lib/json.h"

namespace fs = std::filesystem;
using namespace kelto;

namespace {

// Blocks SIGINT and SIGTERM in every thread and ends the process with exit code 1 when one
// arrives. Must run before any other thread starts.
void InstallSignalWaiter() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    int sig = 0;
    sigwait(&set, &sig);
    std::fflush(stdout);
    std::_Exit(1);
  }).detach();
}

// Formulas run on the worker threads, where the script engine recurses natively as deep as its
// call-depth limit lets script code go; that depth took between 1 and 2 MiB of stack here. Every
// thread started after this gets 8 MiB, whatever stack limit the server was started under.
void SetThreadStack() {
  constexpr size_t kStack = size_t{8} << 20;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) != 0) return;
  size_t size = 0;
  if (pthread_attr_getstacksize(&attr, &size) == 0 && size != kStack &&
      pthread_attr_setstacksize(&attr, kStack) == 0) {
    pthread_setattr_default_np(&attr);
  }
  pthread_attr_destroy(&attr);
}

void RunUiAndExit(const std::string& program) {
  std::thread([program] { core::Command(program, {}, {}); }).detach();
  std::this_thread::sleep_for(std::chrono::seconds(9));
  std::exit(0);
}

std::string DevelopmentConfig() {
  std::cout << "🚧🚧🚧🚧🚧🚧" << std::endl;
  const char* home_env = std::getenv("HOME");
  std::string home = home_env ? home_env : "";
  std::string base = (fs::path(home) / ".local/share").string();
  std::error_code ec;
  fs::create_directory(fs::path(base) / "kelto_app" / "internal", ec);
  Json cfg = Json::object();
  cfg["path.files"] = base + "/kelto_app";
  cfg["path.temp"] = base + "/kelto_app/tmp";
  cfg["path.external.files"] = base + "/kelto_app/files";
  cfg["path.internal.files"] = base + "/kelto_app/internal";
  cfg["path.documents"] = (fs::path(home) / "Documents" / "drawdesk").string();
  return DumpJson(cfg);
}

// Moves a folder that still carries the template application identifier, and rewrites every
// occurrence of that identifier in the configuration.
std::string MigrateFolders(std::string config) {
  const std::string from = core::kTemplateAppId;
  const std::string& to = core::AppId();
  Json cfg = Json::parse(config);
  std::string files = cfg.value("path.files", std::string());
  if (files.find(from) == std::string::npos) return config;
  std::string moved = files;
  for (size_t at; (at = moved.find(from)) != std::string::npos;) moved.replace(at, from.size(), to);
  std::error_code ec;
  fs::rename(files, moved, ec);
  for (size_t at = 0; (at = config.find(from, at)) != std::string::npos; at += to.size()) {
    config.replace(at, from.size(), to);
  }
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  core::TuneAllocator();
  SetThreadStack();
  InstallSignalWaiter();
  std::signal(SIGPIPE, SIG_IGN);

  // Named as it was started: the package installs it as drawdesk_<os> beside the program.
  CLI::App app{"The local service of the lottery workbench, which the desktop program starts.",
               argc > 0 ? fs::path(argv[0]).filename().string() : "kelto_server"};
  app.set_version_flag("--version", core::IsRelease() ? core::Version() : "development build");
  std::string config;
  app.add_option("-c", config, "start-up configuration (JSON object of texts)")->envname("C");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n" << app.help();
    return 2;
  }

  if (config.empty()) {
    if (fs::exists("kelto_app.exe")) RunUiAndExit("kelto_app.exe");
    if (fs::exists("kelto_app")) RunUiAndExit("./kelto_app");
    if (core::IsRelease()) return 0;
    config = DevelopmentConfig();
  } else {
    std::string error;
    if (!core::IsValidConfig(config, &error)) {
      std::cout << "error" << std::endl;
      return 0;
    }
  }

  config = MigrateFolders(config);
  // Script engines (QJSEngine) need an application object; its event loop is never run. It
  // sees only the program name, so Qt reads none of the options above, and the C locale
  // that Qt's start-up replaces with the environment's is put back for number formatting.
  static int qt_argc = 1;
  QCoreApplication qt_app(qt_argc, argv);
  std::setlocale(LC_ALL, "C");
  std::cout << core::Start(config) << std::endl;
  while (true) std::this_thread::sleep_for(std::chrono::seconds(3));
}
