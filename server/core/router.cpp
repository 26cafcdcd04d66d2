/*
 * Matches request paths against tries of path segments, one trie for each HTTP method. Handle
 * grows the tries during set-up; Dispatch walks them through Lookup and, when that finds nothing,
 * tries a toggled trailing slash, then a cleaned path with letter case ignored, then the tries of
 * the other methods, before it settles on 404. Both lookups backtrack, so a static branch that
 * leads nowhere does not hide a parameter or catch-all route. Patterns and paths are cut by the
 * same SplitSegments, which is what makes them comparable.
 */
#include "core/router.h"

#include <algorithm>
#include <cctype>

#include "lib/error.h"

namespace kelto::core {
namespace {

// The views point into the characters of `path`, which must outlive them. The result has at least
// one element: "" and "/" both give {""}, so the route "/" lives in a child named "" below the
// root.
std::vector<std::string_view> SplitSegments(std::string_view path) {
  // "/a/b/" -> {"a", "b", ""}: the empty last segment keeps the trailing slash significant.
  std::vector<std::string_view> out;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (true) {
    size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

// The size test comes first because std::equal reads as many characters of `b` as `a` has. The
// casts matter for bytes above 127, since std::tolower is undefined for a negative char.
bool EqualsCaseless(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsRedirectableMethod(const std::string& method) { return method != "CONNECT"; }

}  // namespace

// One position in a pattern; it can hold static children, a parameter, a catch-all and a handler
// all at once. A catch-all belongs to the node before the rest begins: "/apk/{filepath:*}" sets it
// on the "apk" node.
struct Router::Node {
  std::map<std::string, std::unique_ptr<Node>, std::less<>> children;  // static segments
  std::unique_ptr<Node> param;  // "{name}"
  std::string param_name;
  std::string catch_all_name;  // "{name:*}" at this point
  std::unique_ptr<RequestHandler> catch_all;
  std::unique_ptr<RequestHandler> handler;
};

// Defined here because destroying the unique_ptr<Node> values in trees_ needs the complete Node,
// which the header only declares.
Router::Router() = default;
Router::~Router() = default;

void Router::Handle(const std::string& method, const std::string& pattern, RequestHandler h) {
  if (pattern.empty() || pattern.front() != '/') {
    AssertFail(("route pattern must begin with '/': " + pattern).c_str(), __FILE__, __LINE__);
  }
  auto& root = trees_[method];
  if (!root) root = std::make_unique<Node>();
  Node* node = root.get();
  for (std::string_view seg : SplitSegments(pattern)) {
    // The length test makes "{}" an ordinary static segment, not a parameter without a name.
    if (seg.size() > 2 && seg.front() == '{' && seg.back() == '}') {
      std::string_view name = seg.substr(1, seg.size() - 2);
      if (name.size() > 2 && name.substr(name.size() - 2) == ":*") {
        if (node->catch_all) {
          AssertFail(("duplicate route: " + method + " " + pattern).c_str(), __FILE__, __LINE__);
        }
        node->catch_all_name = std::string(name.substr(0, name.size() - 2));
        node->catch_all = std::make_unique<RequestHandler>(std::move(h));
        // A catch-all ends the pattern: segments written after it would never be looked at.
        return;
      }
      // Routes of one method share the parameter node at a position, so they must agree on its
      // name. Another method has its own tree and may use another name.
      if (!node->param) {
        node->param = std::make_unique<Node>();
        node->param_name = std::string(name);
      } else if (node->param_name != name) {
        AssertFail(("conflicting parameter names in route: " + pattern).c_str(), __FILE__,
                   __LINE__);
      }
      node = node->param.get();
    } else {
      auto& child = node->children[std::string(seg)];
      if (!child) child = std::make_unique<Node>();
      node = child.get();
    }
  }
  if (node->handler) {
    AssertFail(("duplicate route: " + method + " " + pattern).c_str(), __FILE__, __LINE__);
  }
  node->handler = std::make_unique<RequestHandler>(std::move(h));
}

// Fills `match` only on success: parameters are stored while a successful walk unwinds, so an
// abandoned branch leaves nothing behind. If a pattern repeats a name, the leftmost segment is
// stored last and wins.
bool Router::Lookup(const std::string& method, std::string_view path, Match* match) const {
  auto tree = trees_.find(method);
  if (tree == trees_.end() || path.empty() || path.front() != '/') return false;
  std::vector<std::string_view> segs = SplitSegments(path);

  // Depth-first with static segments first, then the parameter, then a catch-all.
  struct Walker {
    const std::vector<std::string_view>& segs;
    Match* match;
    bool Walk(const Node* node, size_t i) {
      // With no segment left only a handler counts, not a catch-all. So "/apk" does not match
      // "/apk/{filepath:*}", while "/apk/" has one more, empty segment and matches with an empty
      // rest.
      if (i == segs.size()) {
        if (!node->handler) return false;
        match->handler = node->handler.get();
        return true;
      }
      // A failed static branch falls through to the parameter. With "/media/{id}" and
      // "/media/create/{id}", the path "/media/create" enters "create", finds no handler there,
      // backs out and matches with id=create.
      if (auto it = node->children.find(segs[i]); it != node->children.end()) {
        if (Walk(it->second.get(), i + 1)) return true;
      }
      if (node->param && !segs[i].empty()) {
        if (Walk(node->param.get(), i + 1)) {
          match->params[node->param_name] = std::string(segs[i]);
          return true;
        }
      }
      if (node->catch_all) {
        std::string rest;
        for (size_t k = i; k < segs.size(); ++k) {
          if (k > i) rest += '/';
          rest += segs[k];
        }
        match->handler = node->catch_all.get();
        match->params[node->catch_all_name] = rest;
        return true;
      }
      return false;
    }
  };
  Walker walker{segs, match};
  return walker.Walk(tree->second.get(), 0);
}

// Rebuilds the path as registered: static segments take the spelling of the route, parameter and
// catch-all segments keep that of the request. `fixed` is written only on success.
bool Router::LookupCaseless(const std::string& method, std::string_view path,
                            std::string* fixed) const {
  auto tree = trees_.find(method);
  if (tree == trees_.end()) return false;
  std::vector<std::string_view> segs = SplitSegments(path);
  struct Walker {
    const std::vector<std::string_view>& segs;
    std::vector<std::string> out;
    bool Walk(const Node* node, size_t i) {
      if (i == segs.size()) return node->handler != nullptr;
      // The map cannot be searched without regard to case, so every child is compared. Each failed
      // branch pops what it pushed, which keeps `out` equal to the path walked so far.
      for (const auto& [name, child] : node->children) {
        if (EqualsCaseless(name, segs[i])) {
          out.push_back(name);
          if (Walk(child.get(), i + 1)) return true;
          out.pop_back();
        }
      }
      if (node->param && !segs[i].empty()) {
        out.emplace_back(segs[i]);
        if (Walk(node->param.get(), i + 1)) return true;
        out.pop_back();
      }
      if (node->catch_all) {
        for (size_t k = i; k < segs.size(); ++k) out.emplace_back(segs[k]);
        return true;
      }
      return false;
    }
  };
  Walker walker{segs, {}};
  if (!walker.Walk(tree->second.get(), 0)) return false;
  std::string result;
  // An empty last segment adds just a "/", so {"a", "b", ""} becomes "/a/b/" again.
  for (const auto& s : walker.out) result += "/" + s;
  *fixed = result.empty() ? "/" : result;
  return true;
}

std::vector<std::string> Router::Allowed(std::string_view path) const {
  std::vector<std::string> methods;
  for (const auto& [method, tree] : trees_) {
    Match m;
    if (Lookup(method, path, &m)) methods.push_back(method);
  }
  // A route may itself be registered under OPTIONS, hence the removal of duplicates after sorting.
  if (!methods.empty()) methods.push_back("OPTIONS");
  std::sort(methods.begin(), methods.end());
  methods.erase(std::unique(methods.begin(), methods.end()), methods.end());
  return methods;
}

void Router::Dispatch(const httplib::Request& raw, Response& res) const {
  Match match;
  // The conditional yields a temporary string, which the reference keeps alive to the end of the
  // function. An empty method counts as GET.
  const std::string& method = raw.method.empty() ? std::string("GET") : raw.method;
  const std::string& path = raw.path;
  if (Lookup(method, path, &match)) {
    Request req(raw);
    req.params = std::move(match.params);
    (*match.handler)(req, res);
    return;
  }

  // "/" is left out because toggling its slash would give an empty path.
  if (method != "CONNECT" && !path.empty() && path != "/") {
    auto redirect = [&](const std::string& to) {
      std::string target = to;
      if (size_t q = raw.target.find('?'); q != std::string::npos) target += raw.target.substr(q);
      // 308 obliges the client to repeat the same method and body; after a 301 many clients turn a
      // POST into a GET.
      res.status = method == "GET" ? 301 : 308;
      res.set_header("Location", target);
    };
    // Trailing-slash redirect.
    std::string toggled = path.back() == '/' ? path.substr(0, path.size() - 1) : path + "/";
    Match probe;
    if (IsRedirectableMethod(method) && Lookup(method, toggled, &probe)) {
      redirect(toggled);
      return;
    }
    // Fixed-path redirect: clean, then match ignoring letter case.
    std::string fixed;
    std::string cleaned = CleanPath(path);
    // The comparison with `path` rules out a redirect to itself. For "/v1/./chart/../chart/LINE",
    // cleaning gives "/v1/chart/LINE" and the caseless walk "/v1/chart/line".
    if (LookupCaseless(method, cleaned, &fixed) && fixed != path) {
      redirect(fixed);
      return;
    }
  }

  std::vector<std::string> allowed = Allowed(path);
  if (method == "OPTIONS" && !allowed.empty()) {
    std::string allow;
    for (const auto& m : allowed) allow += (allow.empty() ? "" : ", ") + m;
    res.status = 200;
    res.set_header("Allow", allow);
    return;
  }
  if (!allowed.empty()) {
    std::string allow;
    for (const auto& m : allowed) allow += (allow.empty() ? "" : ", ") + m;
    res.status = 405;
    res.set_header("Allow", allow);
    res.set_content("Method Not Allowed", "text/plain; charset=utf-8");
    return;
  }
  res.status = 404;
  res.set_content("Not Found", "text/plain; charset=utf-8");
}

std::string CleanPath(std::string_view path) {
  bool trailing = path.size() > 1 && path.back() == '/';
  std::vector<std::string_view> stack;
  for (std::string_view seg : SplitSegments(path)) {
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // ".." at the root is dropped: "/a/../../b" pushes "a", pops it, ignores the second ".." and
      // ends as "/b".
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.push_back(seg);
  }
  std::string out;
  for (auto s : stack) {
    out += '/';
    out += s;
  }
  // Returns before the trailing slash is added, or "/../" would come out as "//".
  if (out.empty()) return "/";
  if (trailing) out += '/';
  return out;
}

}  // namespace kelto::core
