#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lib/json.h"

namespace kelto::e2e {

// Runs the real kelto_server binary in a fresh temporary folder on a port of its own choice
// (configuration member "server.port" = "0"), reads the base URL it prints and waits for
// /status. The process is ended with SIGTERM when the object goes away.
class ServerProcess {
 public:
  struct Options {
    std::string binary;                        // defaults to the built kelto_server
    std::map<std::string, std::string> extra;  // further configuration members
    std::vector<std::string> args;             // replaces "-c <json>" when not empty
    std::vector<std::string> env;              // extra environment entries
    std::string workdir;                       // defaults to the temporary folder
    bool wait_ready = true;
    // Runs before the process starts, with the temporary folder (to lay fixtures).
    std::function<void(const std::string& root)> prepare;
  };

  ServerProcess();
  explicit ServerProcess(Options options);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& root() const { return root_; }   // the temporary folder
  std::string files() const { return root_ + "/f"; }  // path.files
  std::string temp() const { return root_ + "/t"; }   // path.temp
  const std::string& base_url() const { return base_url_; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }  // -1 when not running
  std::unique_ptr<httplib::Client> Client() const;

  // Starts the process again in the same folder (after Stop), with the same options.
  void Restart();
  // Ends the process (SIGTERM) and returns its exit code; -signal when killed by one.
  int Stop(int signal_number = 15);
  // The next line the process prints, waiting at most `timeout_ms`; empty on time-out.
  std::string NextLine(int timeout_ms) { return ReadLine(timeout_ms); }
  // Everything the process printed on standard output so far (after Stop: all of it).
  std::string Stdout();

 private:
  void Launch(Options options);
  std::string ReadLine(int timeout_ms);

  Options options_;
  std::string root_;
  std::string base_url_;
  int port_ = 0;
  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string out_;
  size_t line_start_ = 0;
  int exit_code_ = 0;
};

// Runs the server binary to completion with the given arguments and environment, returning
// its exit code and captured output. For start-up cases that end by themselves.
struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
RunResult RunServer(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    const std::string& workdir, int timeout_ms = 20000);

std::string ServerBinary();
std::string MakeTempDir();

// A TCP connection to 127.0.0.1:`port` (with a receive buffer of `rcvbuf` bytes when above 0);
// -1 when it cannot be made.
int ConnectLoopback(int port, int rcvbuf = 0);

// Streams a chunked PUT of `mib` chunks of 1 MiB to the box key on a connection of its own and
// returns the reply's status line ("" when none came); the server may refuse and close before
// the last chunk is sent.
std::string ChunkedPutStatus(int port, const std::string& key, size_t mib);

// The resident size of a process in MiB (VmRSS of /proc/<pid>/status, or another of its
// sizes such as "RssAnon:"); 0 when unreadable.
double RssMiB(pid_t pid, const std::string& field = "VmRSS:");

// The environment entry that keeps AddressSanitizer, in a sanitizer build, from holding freed
// blocks in its quarantine (which keeps them resident): for a server whose giving back of memory
// a test follows. The other options of ASAN_OPTIONS are kept; other builds ignore it.
std::string AsanWithoutQuarantine();

// The resident size of a process in MiB once it is at most `mib`, or after 3 s (memory is given
// back as a request ends, and the reply may leave a little before that).
double RssWithin(pid_t pid, double mib);

// The largest resident size of a process, in MiB, sampled every 2 ms on a thread of its own from
// construction until Stop().
class RssPeak {
 public:
  explicit RssPeak(pid_t pid);
  ~RssPeak();
  RssPeak(const RssPeak&) = delete;
  RssPeak& operator=(const RssPeak&) = delete;

  double Stop();

 private:
  pid_t pid_;
  std::atomic<bool> done_{false};
  double peak_ = 0;
  std::thread sampler_;
};

}  // namespace kelto::e2e
