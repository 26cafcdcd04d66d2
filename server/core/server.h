#pragma once

#include <string>

namespace kelto::core {

// Applies the configuration (a JSON object of texts), opens the stores, starts the background
// tasks and the HTTP server, and returns the local base URL. Returns the parser's error text
// for an unreadable configuration and an empty text when listening fails. A second call after
// a successful one only triggers a synchronisation run and returns the same URL.
std::string Start(const std::string& config_text);

// One synchronisation run in the calling thread; nothing before the background tasks started.
void RunSync();

// Whether `text` is a JSON object whose members are all texts.
bool IsValidConfig(const std::string& text, std::string* error);

}  // namespace kelto::core
