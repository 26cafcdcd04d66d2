#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/http.h"

namespace kelto::core {

// Expands "{tag}" placeholders against one bound request (see the tag list in template.cpp).
// Stateless apart from the binding; one instance per request and thread.
class Template {
 public:
  Template() = default;
  explicit Template(const httplib::Request* req) : req_(req) {}
  void SetCtx(const httplib::Request* req) { req_ = req; }

  // Throws kelto::Error "[unknown tag \"name\"]" for any tag but "tempdir" without a request.
  std::string Execute(const std::string& text) const;
  // As Execute, with {request_body} expanded to body_as(body): the body is read in place, never
  // copied, so a key over a big body costs its digest and not two more copies of it.
  std::string Execute(const std::string& text,
                      const std::function<std::string(std::string_view)>& body_as) const;

 private:
  std::string Tag(const std::string& name) const;
  const httplib::Request* req_ = nullptr;
};

// A check list: template text → accepted expansions. True without a list, or when any
// entry's expansion equals one of its accepted texts.
using CheckList = std::map<std::string, std::vector<std::string>>;
bool CheckHit(const CheckList* list, const Template& tpl);

}  // namespace kelto::core
