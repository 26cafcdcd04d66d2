#pragma once

#include <string>

#include "core/http.h"

namespace kelto::core {

// GET /: temporary redirect to the maker's page (a build setting).
void IndexHandler(Request& req, Response& res);
// GET /status: "ok\n".
void StatusHandler(Request& req, Response& res);
// GET /version: the release text, or "2021-01-01" in a development build.
void VersionHandler(Request& req, Response& res);
// GET /v1/mem: the machine's memory statistics in bytes, from /proc/meminfo.
Json MemoryStats();
// GET /apk/{filepath:*}: files under `folder` with byte ranges, index.html and listings.
// Never serves a path outside the folder.
void ServeStatic(const std::string& folder, Request& req, Response& res);
// Content type by file-name extension; "application/octet-stream" when unknown.
std::string ContentTypeFor(const std::string& path);

}  // namespace kelto::core
