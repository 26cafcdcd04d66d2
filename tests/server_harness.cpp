/*
 * Runs the server binary as a child process for the tests and cleans up after it. A ServerProcess
 * makes a temporary root, lets the caller's prepare step fill it and spawns the binary; unless
 * told not to wait, it then reads stdout for the base URL and polls /status before the constructor
 * returns. Clients use the port found there. Stopping reaps the child before draining its stdout,
 * and the destructor then deletes the root. RunServer instead runs one command to its end and
 * captures both streams; the other helpers send raw chunked uploads and read resident memory from
 * /proc.
 */
#include "server_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kelto::e2e {
namespace {

// The pointers refer into the strings of `v`, which must outlive the result and stay unchanged
// until the spawn. The closing null is the end mark that argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  auto overridden = [&](const std::string& entry) {
    // The name keeps its "=", so an override of "PATH=" does not also drop an inherited "PATHX=1".
    std::string name = entry.substr(0, entry.find('=') + 1);
    if (name == "C=") return true;  // never leak a configuration from outside
    for (const auto& e : extra) {
      if (e.rfind(name, 0) == 0) return true;
    }
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!overridden(*e)) env.push_back(*e);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Starts argv[0] and hands the read ends of its output pipes to the caller, who must close them.
// With a null `err_fd` the stderr pipe is closed here.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
            const std::string& workdir, int* out_fd, int* err_fd,
            const std::string& err_path = "") {
  int out_pipe[2], err_pipe[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copies that dup2 makes on
  // 1 and 2 do not carry the flag and stay open.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out_pipe[1], 1);
  if (err_path.empty()) {
    posix_spawn_file_actions_adddup2(&fa, err_pipe[1], 2);
  } else {
    // A file takes any amount of stderr, whereas a pipe that nobody reads would fill up and block
    // the child.
    posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // File actions run in the order they were added, so a relative `err_path` is opened before the
  // directory changes.
  if (!workdir.empty()) posix_spawn_file_actions_addchdir_np(&fa, workdir.c_str());
  std::vector<std::string> env = Environment(extra_env);
  auto argp = Pointers(argv);
  auto envp = Pointers(env);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0].c_str(), &fa, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent must drop its write ends, or reading the pipes would never reach end of file after
  // the child exits.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  *out_fd = out_pipe[0];
  if (err_fd) {
    *err_fd = err_pipe[0];
  } else {
    close(err_pipe[0]);
  }
  return pid;
}

// Folds a wait status into one number: the exit code, or the negated signal, so a child ended by
// SIGKILL gives -9.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1000;
}

// Reads to end of file, which comes only once every write end is closed; callers therefore reap
// the child first.
void Drain(int fd, std::string* into) {
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) into->append(buf, n);
}

}  // namespace

std::string ServerBinary() {
  if (const char* env = std::getenv("KELTO_SERVER_BIN")) return env;
  return KELTO_SERVER_BIN;
}

std::string MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kelto-e2e-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
  return tmpl;
}

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::ServerProcess(Options options) : options_(std::move(options)) {
  root_ = MakeTempDir();
  if (options_.prepare) options_.prepare(root_);
  Launch(options_);
}

// Keeps the root directory and does not run prepare again, so the new process finds the data of
// the old one. The port may differ, so clients made earlier must be replaced.
void ServerProcess::Restart() {
  Stop();
  base_url_.clear();
  out_.clear();
  line_start_ = 0;
  Launch(options_);
}

ServerProcess::~ServerProcess() {
  Stop();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void ServerProcess::Launch(Options options) {
  std::vector<std::string> argv{options.binary.empty() ? ServerBinary() : options.binary};
  if (options.args.empty()) {
    Json cfg = Json::object();
    cfg["path.files"] = files();
    cfg["path.temp"] = temp();
    // Port 0 lets the system pick a free port, so several servers can run side by side. The
    // `extra` entries come afterwards and can override any of these defaults; explicit `args`
    // replace this configuration altogether.
    cfg["server.port"] = "0";
    for (const auto& [k, v] : options.extra) cfg[k] = v;
    argv.push_back("-c");
    argv.push_back(cfg.dump());
  } else {
    argv.insert(argv.end(), options.args.begin(), options.args.end());
  }
  pid_ = Spawn(argv, options.env, options.workdir.empty() ? root_ : options.workdir, &out_fd_,
               nullptr, root_ + "/stderr.log");
  if (!options.wait_ready) return;
  // At most 50 reads of 200 ms, so about ten seconds. Lines that are not a URL are skipped.
  for (int i = 0; i < 50 && base_url_.empty(); ++i) {
    std::string line = ReadLine(200);
    if (line.rfind("http://", 0) == 0) base_url_ = line;
  }
  if (base_url_.empty()) throw std::runtime_error("server printed no base URL: " + out_);
  port_ = std::stoi(base_url_.substr(base_url_.rfind(':') + 1));
  auto cli = Client();
  for (int i = 0; i < 100; ++i) {
    if (auto res = cli->Get("/status"); res && res->status == 200) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("server did not answer /status");
}

// Returns the next stdout line without its newline. Bytes read past it stay in `out_`, with
// `line_start_` marking where the next call goes on. An empty string means a timeout, end of file
// or a blank line.
std::string ServerProcess::ReadLine(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    if (size_t nl = out_.find('\n', line_start_); nl != std::string::npos) {
      std::string line = out_.substr(line_start_, nl - line_start_);
      line_start_ = nl + 1;
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return "";
    pollfd p{out_fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return "";
    char buf[4096];
    ssize_t n = read(out_fd_, buf, sizeof buf);
    if (n <= 0) return "";
    out_.append(buf, n);
  }
}

std::unique_ptr<httplib::Client> ServerProcess::Client() const {
  auto cli = std::make_unique<httplib::Client>("127.0.0.1", port_);
  cli->set_connection_timeout(5);
  cli->set_read_timeout(30);
  return cli;
}

// Signals the child, waits for it without a time limit and collects its last output. A further
// call finds `pid_` at -1, sends nothing and returns the stored exit code.
int ServerProcess::Stop(int signal_number) {
  if (pid_ > 0) {
    kill(pid_, signal_number);
    int status = 0;
    waitpid(pid_, &status, 0);
    exit_code_ = DecodeStatus(status);
    pid_ = -1;
    Drain(out_fd_, &out_);
    close(out_fd_);
    out_fd_ = -1;
  }
  return exit_code_;
}

std::string ServerProcess::Stdout() { return out_; }

RunResult RunServer(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    const std::string& workdir, int timeout_ms) {
  std::vector<std::string> argv{ServerBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult r;
  int out_fd = -1, err_fd = -1;
  pid_t pid = Spawn(argv, env, workdir, &out_fd, &err_fd);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // A command that overruns its time is killed and reaped, so its exit code reads -9.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Drain(out_fd, &r.out);
  Drain(err_fd, &r.err);
  close(out_fd);
  close(err_fd);
  r.exit_code = DecodeStatus(status);
  return r;
}

int ConnectLoopback(int port, int rcvbuf) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Set before connecting, because the receive window is negotiated during the handshake.
  if (rcvbuf > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string ChunkedPutStatus(int port, const std::string& key, size_t mib) {
  int fd = ConnectLoopback(port);
  if (fd < 0) return "";
  timeval tv{120, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  auto send_all = [fd](const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      // The server may refuse and close while the upload is still running; MSG_NOSIGNAL turns the
      // resulting SIGPIPE, which would end the test process, into a plain send error.
      ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  // Chunk sizes are hexadecimal: 100000 is 1,048,576 bytes, the same as 1 << 20. So `mib` counts
  // frames of one MiB each.
  static const std::string frame = "100000\r\n" + std::string(1 << 20, 'x') + "\r\n";
  bool open =
      send_all("PUT /v1/box?key=" + key + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
  for (size_t i = 0; open && i < mib; ++i) open = send_all(frame);
  if (open) send_all("0\r\n\r\n");
  std::string reply;
  char buf[512];
  // Also reached after a failed send, since the refusal may already be waiting. Without any CRLF
  // the partial reply is returned whole, possibly empty.
  while (reply.find("\r\n") == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    reply.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return reply.substr(0, reply.find("\r\n"));
}

std::string AsanWithoutQuarantine() {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string entry = "ASAN_OPTIONS=";
  if (options != nullptr && *options != '\0') entry += std::string(options) + ":";
  // Appended last because a later sanitizer option overrides an earlier one of the same name.
  return entry + "quarantine_size_mb=0";
}

double RssMiB(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    // Tokens are split at white space, so `field` must include the colon that follows the name in
    // /proc. The kernel gives kB; a vanished process or unknown field yields 0.
    if (key == field) {
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

// Allows up to three seconds for memory to fall to `mib` and returns the last reading, so a failed
// check shows the real size.
double RssWithin(pid_t pid, double mib) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  double now = RssMiB(pid);
  while (now > mib && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = RssMiB(pid);
  }
  return now;
}

RssPeak::RssPeak(pid_t pid) : pid_(pid) {
  // Only the sampler touches `peak_` while it runs; Stop reads it after the join, which is why it
  // needs no lock. Spikes shorter than the 2 ms pause can be missed.
  sampler_ = std::thread([this] {
    while (!done_.load()) {
      peak_ = std::max(peak_, RssMiB(pid_));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

RssPeak::~RssPeak() { Stop(); }

double RssPeak::Stop() {
  done_ = true;
  if (sampler_.joinable()) sampler_.join();
  return peak_;
}

}  // namespace kelto::e2e
