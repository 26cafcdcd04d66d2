#pragma once

// Collects the lines written to the server's standard log while it lives (tests only).

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lib/stdlog.h"

namespace kelto::fake {

// Thread-safety: lines may be written from any thread while others read them.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { Route()->add_sink(sink_); }
  ~LogCapture() { Route()->remove_sink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The message texts, without time stamps.
  std::vector<std::string> Lines() const { return sink_->Lines(); }
  bool Contains(const std::string& part) const {
    for (const std::string& line : Lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  class Sink final : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<std::string> Lines() {
      std::lock_guard lock(mutex_);
      return lines_;
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      lines_.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

   private:
    std::vector<std::string> lines_;  // guarded by the base's mutex_
  };

  // The standard log writes through one switchable sink (lib/stdlog.cpp).
  static std::shared_ptr<spdlog::sinks::dist_sink_mt> Route() {
    return std::dynamic_pointer_cast<spdlog::sinks::dist_sink_mt>(StdLog().sinks().at(0));
  }

  std::shared_ptr<Sink> sink_;
};

}  // namespace kelto::fake
