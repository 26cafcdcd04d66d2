#include "core/server.h"

#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "codec/register.h"
#include "codes/store.h"
#include "core/http_server.h"
#include "core/middleware.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "core/sync_now.h"
#include "core/stores.h"
#include "core/wrappers.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/dc/catalogue.h"
#include "filter/dlt/catalogue.h"
#include "filter/jqc/catalogue.h"
#include "filter/kl8/catalogue.h"
#include "filter/modules/catalogue.h"
#include "filter/p3/catalogue.h"
#include "filter/p5/catalogue.h"
#include "filter/qlc/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "filter/rx9/catalogue.h"
#include "filter/sfc/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "filter/x15x5/catalogue.h"
#include "lib/error.h"
#include "lib/json.h"
#include "lib/stdlog.h"
#include "omit/store.h"
#include "sync/default_cache.h"
#include "sync/guard.h"
#include "sync/probe.h"
#include "sync/sync.h"
#include "workbench/factory.h"
#include "workbench/out_file.h"
#include "workbench/set_cache.h"
#include "workbench/settings_store.h"
#include "workbench/sweep.h"

namespace kelto::core {
namespace fs = std::filesystem;
namespace {

constexpr size_t kBodyLimit = 128u << 20;
// Room for 64 requests that wait on long work at once (filter runs, formulas queued for a
// formula process) with workers to spare for the quick ones, such as /status.
constexpr size_t kWorkers = 96;
// Connections whose head is whole; the rest wait off the workers (core/http_server).
constexpr size_t kMaxQueued = 8192;

// Makes the folder and its missing parents with mode 0777 less the umask; an existing folder
// keeps the mode its owner gave it.
void MakeFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(path, ec);
}

[[noreturn]] void FailStartup(const std::string& what) {
  StdLog().error("{}", what);
  StdLog().flush();
  std::exit(1);
}

struct Service {
  Router router;
  HttpServer http{kWorkers, kMaxQueued, ConnectionLimits{.max_body = kBodyLimit}};
  RawHandler chain;
  std::thread serve_loop;
  socket_t listening = INVALID_SOCKET;  // the socket last made for binding
};

// Bodies are read here rather than by the HTTP layer, which would cap form bodies at 8 KiB
// (and parse them into arguments that no route reads), and which waits for the read time-out
// on a request that has neither a length nor chunked coding, where HTTP/1.1 gives an empty
// body. Every body is bounded by kBodyLimit alone. A length that is not a decimal number or
// a transfer coding other than chunked cannot frame the body (400), and a length past the
// limit is refused before anything is read (413); both close the connection, whose unread
// bytes could not be told from the next request. False when the reply is set.
bool ReadBody(const httplib::Request& req, Response& res, const httplib::ContentReader& reader,
              std::string* body) {
  body->clear();
  auto refuse = [&](int status, const char* text) {
    ReplaceWithText(res, status, text);
    if (req.get_header_value("Connection") != "close") res.set_header("Connection", "close");
    CloseAfterReply();
    return false;
  };
  const bool has_coding = req.has_header("Transfer-Encoding");
  if (has_coding) {
    std::string coding = req.get_header_value("Transfer-Encoding");
    for (char& c : coding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (coding != "chunked") return refuse(400, "Bad Request");
    if (RequestBodyOverLimit()) return refuse(413, "请求内容过大");
  } else if (req.has_header("Content-Length")) {
    std::string length = req.get_header_value("Content-Length");
    if (length.empty() || length.size() > 19 ||
        length.find_first_not_of("0123456789") != std::string::npos) {
      return refuse(400, "Bad Request");
    }
    size_t n = std::stoull(length);
    if (n > kBodyLimit) return refuse(413, "请求内容过大");
    // Read in whole before the request reached its worker: taken over, not copied.
    if (TakeRequestBody(n, body)) return true;
    body->reserve(n);  // read once into place, not regrown
  } else {
    return true;
  }
  // A chunked body has no length up front: its bytes are counted as they arrive and the read
  // stops at the first chunk past the limit, before the rest is read or kept.
  bool too_big = false;
  bool ok = reader([body, &too_big](const char* data, size_t n) {
    if (n > kBodyLimit - body->size()) {
      too_big = true;
      return false;
    }
    body->append(data, n);
    return true;
  });
  if (ok) return true;
  if (too_big || res.status == 413) {
    body->clear();
    body->shrink_to_fit();
    return refuse(413, "请求内容过大");
  }
  return refuse(400, "Bad Request");  // a broken or cut body
}

Service* g_service = nullptr;
sync::Task* g_sync_task = nullptr;
std::mutex g_start_mu;

std::string ListenAndServe(Service& svc) {
  Settings& s = GetSettings();
  svc.chain = Then(Mw(s.temp_path), [&svc](const httplib::Request& req, Response& res) {
    svc.router.Dispatch(req, res);
  });
  svc.http.set_payload_max_length(kBodyLimit);
  // SO_REUSEADDR only: the HTTP layer's default also sets SO_REUSEPORT, which would let a second
  // process bind the same port and take over part of the service's connections.
  svc.http.set_socket_options([&svc](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    svc.listening = sock;
  });
  svc.http.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, Response& res) {
        if (res.status == 413 && res.body.empty()) {
          res.set_content("请求内容过大", "text/plain; charset=utf-8");
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      }));
  auto dispatch = [&svc](const httplib::Request& req, Response& res) { svc.chain(req, res); };
  svc.http.Get(R"(.*)", dispatch);
  svc.http.Options(R"(.*)", dispatch);
  auto with_body = [&svc](const httplib::Request& req, Response& res,
                          const httplib::ContentReader& reader) {
    httplib::Request full = req;
    if (ReadBody(req, res, reader, &full.body)) svc.chain(full, res);
  };
  using WithReader = httplib::Server& (
      httplib::Server::*)(const std::string&, httplib::Server::HandlerWithContentReader);
  const WithReader body_methods[] = {&httplib::Server::Post, &httplib::Server::Put,
                                     &httplib::Server::Patch, &httplib::Server::Delete};
  for (WithReader reg : body_methods) (svc.http.*reg)(R"(.*)", with_body);

  int port = s.port;
  if (port == 0) {
    port = svc.http.bind_to_any_port(s.listen_host);
  } else if (!svc.http.bind_to_port(s.listen_host, port)) {
    port = -1;
  }
  if (port <= 0) {
    throw Error("listen tcp " + s.listen_host + ":" + std::to_string(s.port) +
                ": bind: address already in use or not available");
  }
  // The HTTP layer listens with a backlog of 5, which drops the handshakes of a burst of
  // connections: they then wait for the kernel's retransmissions, a second and more.
  if (svc.listening != INVALID_SOCKET) ::listen(svc.listening, SOMAXCONN);
  s.local_url = "http://127.0.0.1:" + std::to_string(port);
  InitRouter(svc.router);
  svc.serve_loop = std::thread([&svc] {
    if (!svc.http.listen_after_bind()) StdLog().error("Error in ListenAndServe: {}", "stopped");
  });
  return s.local_url;
}

// The synchronisation task and the data-server probe; the probe's choice is kept in the box.
void StartBackgroundTasks() {
  sync::SyncServices services;
  services.his = &db::DefaultHisDB();
  services.data_server_url = DataServerUrl;
  services.set_data_server_url = SetDataServerUrl;
  services.bases = sync::SplitBases(DataServerBases());
  services.box = [](std::string_view key) -> std::optional<std::string> {
    kv::Storage* box = AppStorage();
    return box ? box->Get(key) : std::nullopt;
  };
  services.on_reached = [] { NoteReached(lot::ChinaTime(std::chrono::system_clock::now())); };
  services.on_probed = [] {
    std::string base = DataServerUrl();
    if (!DevDataServer().empty() && base == DevDataServer()) {
      std::cout << "💡 test " << base << std::endl;
    }
    if (kv::Storage* box = AppStorage()) {
      try {
        box->Put(kServerUrlKey, base);
      } catch (const std::exception& e) {
        StdLog().warn("ServerUrl: {}", e.what());
      }
    }
  };
  g_sync_task = &sync::StartSync(std::move(services));
}

}  // namespace

void RunSync() {
  sync::Task* task = nullptr;
  {
    std::lock_guard lock(g_start_mu);
    task = g_sync_task;
  }
  if (task) task->Run();
}

bool IsValidConfig(const std::string& text, std::string* error) {
  try {
    Json cfg = Json::parse(text);
    if (!cfg.is_object()) {
      *error = "json: cannot unmarshal into map[string]string";
      return false;
    }
    for (const auto& [k, v] : cfg.items()) {
      if (!v.is_string()) {
        *error = "json: cannot unmarshal " + std::string(v.type_name()) +
                 " into Go value of type string";
        return false;
      }
    }
    return true;
  } catch (const Json::parse_error& e) {
    *error = e.what();
    return false;
  }
}

std::string Start(const std::string& config_text) {
  std::lock_guard lock(g_start_mu);
  Settings& s = GetSettings();
  if (!s.local_url.empty()) {
    if (g_sync_task) g_sync_task->Update();
    return s.local_url;
  }

  std::string error;
  if (!IsValidConfig(config_text, &error)) return error;
  Json cfg = Json::parse(config_text);
  auto get = [&](const char* key) -> std::optional<std::string> {
    if (!cfg.contains(key)) return std::nullopt;
    return cfg[key].get<std::string>();
  };

  s.external_files_path = get("path.external.files").value_or("");
  MakeFolder(s.external_files_path);
  s.internal_files_path = get("path.internal.files").value_or("");
  s.documents_path = get("path.documents").value_or("");
  if (auto v = get("server.listen"); v && !v->empty()) s.listen_host = *v;
  if (auto v = get("server.origins")) {
    for (size_t begin = 0; begin <= v->size();) {
      size_t end = std::min(v->find(',', begin), v->size());
      std::string item = v->substr(begin, end - begin);
      item.erase(0, item.find_first_not_of(' '));
      item.erase(item.find_last_not_of(' ') + 1);
      if (!item.empty()) s.origins.push_back(item);
      begin = end + 1;
    }
  }
  // Tests serve pictures from a loopback listener of their own: "pic.loopback" "1" lets picture
  // fetches reach 127/8 and ::1 (other internal addresses stay refused). Only the start-up
  // configuration sets it, never a request.
  if (get("pic.loopback").value_or("") == "1") {
    sync::SetAddressPolicy([](const sockaddr* a) {
      if (a->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(a);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127) return true;
      } else if (a->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a);
        if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return true;
      }
      return !sync::IsInternalAddress(a);
    });
  }
  if (auto v = get("server.port"); v && !v->empty()) {
    try {
      s.port = std::stoi(*v);
    } catch (const std::exception&) {
      return "invalid server.port: " + *v;
    }
  }

  try {
    if (auto temp = get("path.temp")) {
      s.temp_path = *temp;
      MakeFolder(s.temp_path);
      OpenResponseCache(s.temp_path, IsRelease());
      sync::OpenDefaultCache(s.temp_path);
      codes::SetTempPath(s.temp_path);
    }
    if (auto files = get("path.files")) {
      s.files_path = *files;
      s.db_path = (fs::path(*files) / "db").string();
      db::SetDBPath(s.db_path);
      workbench::SetFilesPath(s.files_path);
      MakeFolder(s.files_path);
      OpenAppStorage(s.files_path);
      if (auto url = AppStorage()->Get(kServerUrlKey); url && !url->empty()) SetDataServerUrl(*url);
    }
  } catch (const std::exception& e) {
    FailStartup(e.what());
  }

  // Saved-set listings walk only the program's own folders and the user's home folder, where
  // the folders a user picks lie.
  workbench::ListingScope scope;
  for (const std::string* p : {&s.files_path, &s.external_files_path, &s.internal_files_path,
                               &s.documents_path, &s.temp_path}) {
    if (!p->empty()) scope.roots.emplace_back(*p);
  }
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home) != "/") {
    scope.roots.emplace_back(home);
  }
  workbench::SetListingScope(std::move(scope));

  InitStdLog(IsRelease(), s.temp_path);
  StdLog().info("start");
  // Back-test result files of a process killed while writing them.
  if (!s.documents_path.empty()) {
    workbench::RemoveLeftovers(fs::path(s.documents_path) / "历史模拟");
  }
  StartBackgroundTasks();
  // The omission store opens its database on first use; removing a saved set removes the
  // omission records kept under its key.
  omit::MakeOmitStore(s.temp_path);
  workbench::SetOmissionRemover(omit::RemoverOf(omit::OmitStore()));

  codec::RegisterCodecs();
  filter::qxc::RegisterCatalogue();
  filter::modules::RegisterCatalogue();
  filter::p5::RegisterCatalogue();
  filter::p3::RegisterCatalogue();
  filter::kl8::RegisterCatalogue();
  filter::x15x5::RegisterCatalogue();
  filter::ssq::RegisterCatalogue();
  filter::dlt::RegisterCatalogue();
  filter::qlc::RegisterCatalogue();
  filter::sfc::RegisterCatalogue();
  filter::jqc::RegisterCatalogue();
  filter::rx9::RegisterCatalogue();
  filter::dc::RegisterCatalogue();
  filter::RegisterCommonModules();

  // Sizes in MiB; a member that is not a number keeps the default.
  auto mib = [&](const char* key, auto apply) {
    auto v = get(key);
    if (!v || v->empty()) return;
    try {
      apply(static_cast<uint64_t>(std::stoull(*v)) << 20);
    } catch (const std::exception&) {
      StdLog().warn("invalid {}: {}", key, *v);
    }
  };
  // Stored sets that nothing refers to: at start-up, and whenever the folder passes its limit.
  mib("path.temp.limit", workbench::SetTempLimit);
  // The code sets kept in memory, all games together.
  mib("cache.sets.limit", [](uint64_t bytes) { workbench::SharedSetCache().SetBudget(bytes); });
  if (!s.temp_path.empty()) {
    // The stored sets' folder exists from the start, so an unused basket measures 0 bytes.
    std::error_code ec;
    fs::create_directories(fs::path(s.temp_path) / "tf", ec);
    if (ec) StdLog().warn("stored sets' folder: {}", ec.message());
    workbench::SweepAtStart();
  }

  static Service service;
  g_service = &service;
  try {
    return ListenAndServe(service);
  } catch (const std::exception& e) {
    StdLog().error("Error in ListenAndServe: {}", e.what());
    return "";
  }
}

}  // namespace kelto::core
