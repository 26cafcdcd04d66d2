// kelto_fake_data_server: serves a fixture on a loopback port until interrupted, for trying the
// server by hand (set its data-server base to the address printed).
//   kelto_fake_data_server [--fixture FILE] [--port N] [--encoding identity|gzip|deflate|zlib|br]

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/server.h"

int main(int argc, char** argv) {
  std::string fixture =
      std::string(KELTO_SOURCE_DIR) + "/testing/fake_data_server/fixtures/sample.json";
  int port = 0;
  std::string encoding;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option counts only when a value follows it, so a trailing --port ends at the usage text,
    // as an unknown argument does.
    if (i + 1 < argc && arg == "--fixture") {
      fixture = argv[++i];
    } else if (i + 1 < argc && arg == "--port") {
      port = std::atoi(argv[++i]);
    } else if (i + 1 < argc && arg == "--encoding") {
      encoding = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--fixture FILE] [--port N] "
                   "[--encoding identity|gzip|deflate|zlib|br]\n",
                   argv[0]);
      return 2;
    }
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked before Start creates the serving thread, because a new thread inherits the mask. The
  // signal then stays pending until sigwait takes it, instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    kelto::fake::DataServer server;
    kelto::fake::LoadFixture(server, fixture);
    // Applied after the fixture, so the command line wins over an encoding named in the file.
    if (!encoding.empty()) server.SetEncoding(kelto::fake::ParseCompression(encoding));
    server.Start(port);
    std::printf("fake data server: %s\n", server.Base().c_str());
    // A piped stdout is block-buffered, so without the flush a reader of the address would wait
    // until exit.
    std::fflush(stdout);
    int sig = 0;
    sigwait(&signals, &sig);
    // The server still runs here; the loop walks a copy, so late requests do not disturb it.
    for (const kelto::fake::SeenRequest& r : server.Requests()) {
      std::printf("%s\n", r.path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
