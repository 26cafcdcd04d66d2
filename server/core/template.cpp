/*
 * Copies text to the output while replacing each braced tag with a value taken from the bound
 * request. Execute finds the tags and asks Tag for their values; CheckHit expands the entries of a
 * list in turn and stops at the first accepted one.
 */
#include "core/template.h"

#include <algorithm>
#include <filesystem>

#include "lib/error.h"

namespace kelto::core {

std::string Template::Tag(const std::string& name) const {
  if (name == "tempdir") return std::filesystem::temp_directory_path().string();
  if (!req_) throw Error("[unknown tag \"" + name + "\"]");
  const httplib::Request& r = *req_;
  Request req(r);
  if (name == "host") {
    std::string host = r.get_header_value("Host");
    return host;
  }
  if (name == "scheme") return "http";
  if (name == "remote_addr") return r.remote_addr;
  if (name == "request_uri") return req.Uri();
  if (name == "content_type") return r.get_header_value("Content-Type");
  if (name == "query_string") return req.QueryString();
  if (name == "request_body") return r.body;
  if (name == "document_root") return r.path;
  if (name == "content_length") return std::to_string(r.body.size());
  if (name == "request_method") return r.method.empty() ? std::string("GET") : r.method;
  if (name == "accept_encoding") return r.get_header_value("Accept-Encoding");
  // A name that matches no built-in tag is looked up as a request argument, so it raises no
  // unknown-tag error here.
  return req.GetArgs(name);
}

std::string Template::Execute(const std::string& text) const { return Execute(text, nullptr); }

std::string Template::Execute(const std::string& text,
                              const std::function<std::string(std::string_view)>& body_as) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string::npos) break;
    size_t close = text.find('}', open + 1);
    // An opening brace without a closing one ends the loop, and the append below copies the rest
    // as it stands.
    if (close == std::string::npos) break;
    out.append(text, i, open - i);
    std::string name = text.substr(open + 1, close - open - 1);
    if (body_as && req_ && name == "request_body") {
      out += body_as(req_->body);
    } else {
      out += Tag(name);
    }
    // Scanning resumes after the tag, so braces inside an expanded value are not expanded again.
    i = close + 1;
  }
  out.append(text, i, std::string::npos);
  return out;
}

bool CheckHit(const CheckList* list, const Template& tpl) {
  if (!list) return true;
  for (const auto& [text, accepted] : *list) {
    std::string value = tpl.Execute(text);
    if (std::find(accepted.begin(), accepted.end(), value) != accepted.end()) return true;
  }
  return false;
}

}  // namespace kelto::core
