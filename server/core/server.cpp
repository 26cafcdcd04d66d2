#include "core/server.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "codec/register.h"
#include "codes/store.h"
#include "core/middleware.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "core/stores.h"
#include "core/task_queue.h"
#include "core/wrappers.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/dc/catalogue.h"
#include "filter/dlt/catalogue.h"
#include "filter/f3/catalogue.h"
#include "filter/jqc/catalogue.h"
#include "filter/kl8/catalogue.h"
#include "filter/p3/catalogue.h"
#include "filter/p5/catalogue.h"
#include "filter/qlc/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "filter/rx9/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "filter/sfc/catalogue.h"
#include "filter/x15x5/catalogue.h"
#include "lib/error.h"
#include "lib/json.h"
#include "lib/stdlog.h"
#include "omit/store.h"
#include "sync/default_cache.h"
#include "sync/probe.h"
#include "sync/sync.h"
#include "workbench/factory.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace fs = std::filesystem;
namespace {

constexpr size_t kBodyLimit = 128u << 20;
constexpr size_t kWorkers = 64;
constexpr size_t kMaxQueued = 1024;

void MakeFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(path, ec);
  fs::permissions(path, fs::perms::all, fs::perm_options::replace, ec);
}

[[noreturn]] void FailStartup(const std::string& what) {
  StdLog().error("{}", what);
  StdLog().flush();
  std::exit(1);
}

struct Service {
  Router router;
  httplib::Server http;
  RawHandler chain;
  std::thread serve_loop;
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
    return false;
  };
  const bool has_coding = req.has_header("Transfer-Encoding");
  if (has_coding) {
    std::string coding = req.get_header_value("Transfer-Encoding");
    for (char& c : coding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (coding != "chunked") return refuse(400, "Bad Request");
  } else if (req.has_header("Content-Length")) {
    std::string length = req.get_header_value("Content-Length");
    if (length.empty() || length.size() > 19 ||
        length.find_first_not_of("0123456789") != std::string::npos) {
      return refuse(400, "Bad Request");
    }
    size_t n = std::stoull(length);
    if (n > kBodyLimit) return refuse(413, "请求内容过大");
    body->reserve(n);  // read once into place, not regrown
  } else {
    return true;
  }
  bool ok = reader([body](const char* data, size_t n) {
    body->append(data, n);
    return true;
  });
  if (ok) return true;
  // The reader has set 413 (a chunked body past the limit) or 400 (a broken or cut body).
  return refuse(res.status == 413 ? 413 : 400, res.status == 413 ? "请求内容过大" : "Bad Request");
}

Service* g_service = nullptr;
sync::Task* g_sync_task = nullptr;
std::mutex g_start_mu;

std::string ListenAndServe(Service& svc) {
  Settings& s = GetSettings();
  svc.chain = Then(Mw(s.temp_path), [&svc](const httplib::Request& req, Response& res) {
    svc.router.Dispatch(req, res);
  });
  svc.http.new_task_queue = [] { return new BoundedPool(kWorkers, kMaxQueued); };
  svc.http.set_payload_max_length(kBodyLimit);
  // SO_REUSEADDR only: the HTTP layer's default also sets SO_REUSEPORT, which would let a second
  // process bind the same port and take over part of the service's connections.
  svc.http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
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
  using WithReader = httplib::Server& (httplib::Server::*)(
      const std::string&, httplib::Server::HandlerWithContentReader);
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
  services.on_probed = [] {
    std::string base = DataServerUrl();
    if (!DevDataServer().empty() && base == DevDataServer()) {
      std::cout << "💡 test " << base << std::endl;
    }
    if (kv::Storage* box = AppStorage()) {
      try {
        box->Put("ServerUrl", base);
      } catch (const std::exception& e) {
        StdLog().warn("ServerUrl: {}", e.what());
      }
    }
  };
  g_sync_task = &sync::StartSync(std::move(services));
}

}  // namespace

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
      if (auto url = AppStorage()->Get("ServerUrl"); url && !url->empty()) SetDataServerUrl(*url);
    }
  } catch (const std::exception& e) {
    FailStartup(e.what());
  }

  InitStdLog(IsRelease(), s.temp_path);
  StdLog().info("start");
  StartBackgroundTasks();
  // The omission store opens its database on first use; removing a saved set removes the
  // omission records kept under its key.
  omit::MakeOmitStore(s.temp_path);
  workbench::SetOmissionRemover(omit::RemoverOf(omit::OmitStore()));

  codec::RegisterCodecs();
  filter::qxc::RegisterCatalogue();
  filter::p5::RegisterCatalogue();
  filter::p3::RegisterCatalogue();
  filter::f3::RegisterCatalogue();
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
