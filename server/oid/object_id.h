#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelto::oid {

// A 12-byte identifier, unique across processes and machines without coordination, that sorts
// by creation time: Unix seconds (4 bytes), machine id (3), process id (2), counter (3), each
// big-endian. The empty id has no bytes. See FORMAT.md.
//
// A value type: distinct objects may be used from any threads at once.
class ObjectId {
 public:
  ObjectId() = default;
  // The id made of these bytes; 12 for a real id.
  explicit ObjectId(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

  // Two lower-case hexadecimal digits per byte (24 for a real id, none for the empty id).
  std::string Hex() const;
  // The creation moment from bytes 0 to 3. Throws kelto::Error "invalid ObjectId: %q" when the
  // id is not 12 bytes long.
  std::chrono::sys_seconds Time() const;
  // Reads the text form: the empty text and a single blank give the empty id, otherwise 24
  // hexadecimal digits of either case. Throws kelto::Error on any other text and then leaves
  // the id unchanged.
  void UnmarshalText(std::string_view text);

  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  friend std::strong_ordering operator<=>(const ObjectId&, const ObjectId&) = default;

 private:
  std::string bytes_;
};

// A new id for the present second. Safe to call from any number of threads at once; ids made in
// one second by one process differ in their counter bytes (up to 2^24 per second). The first
// call reads the process-wide state (counter seed, machine id, process id) and stops the process
// when neither the system's random source nor the host name can be read.
ObjectId NewObjectId();

// True when text is exactly 24 hexadecimal digits of either case.
bool IsObjectIdHex(std::string_view text);

// The id of 24 hexadecimal digits. Callers check with IsObjectIdHex first; any other text throws
// kelto::Error "invalid input to ObjectIdHex: %q".
ObjectId ObjectIdHex(std::string_view text);

// For tests only: sets the process-wide counter, so the next id carries value + 1.
void SetCounterForTesting(std::uint32_t value);

}  // namespace kelto::oid
