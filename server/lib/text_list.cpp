/*
 * Appending copies a text's characters to the end of one buffer and records the new total as its
 * end, so each text starts where the one before it ended. Both buffers grow through Grown, whose
 * realloc pairs with the free in the destructor. Copying duplicates the used part of both buffers,
 * while moving and assigning only hand over pointers.
 */
#include "lib/text_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "lib/error.h"

namespace kelto {

namespace {

// Grows a buffer of `room` elements to hold at least `need`, doubling.
template <class T>
T* Grown(T* data, size_t& room, size_t need) {
  // Starting at 64 lets an empty buffer double: room 0 and need 100 give 64, then 128.
  size_t next = std::max<size_t>(room * 2, 64);
  while (next < need) next *= 2;
  void* p = std::realloc(data, next * sizeof(T));
  // A failed realloc leaves the old block valid, and `room` is still unchanged, so the caller's
  // buffer stays usable.
  if (p == nullptr) throw std::bad_alloc();
  room = next;
  return static_cast<T*>(p);
}

}  // namespace

TextList::TextList(std::span<const std::string> texts) {
  // Totalling first sizes each buffer once, so the appends below need no further growth.
  size_t bytes = 0;
  for (const std::string& t : texts) bytes += t.size();
  if (!texts.empty()) {
    ends_ = Grown(ends_, ends_room_, texts.size());
    if (bytes > 0) text_ = Grown(text_, text_room_, bytes);
  }
  for (const std::string& t : texts) push_back(t);
}

TextList::TextList(std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) push_back(t);
}

TextList::TextList(const TextList& other) {
  if (other.size_ == 0) return;
  ends_ = Grown(ends_, ends_room_, other.size_);
  std::memcpy(ends_, other.ends_, other.size_ * sizeof(uint32_t));
  if (other.bytes() > 0) {
    text_ = Grown(text_, text_room_, other.bytes());
    std::memcpy(text_, other.text_, other.bytes());
  }
  size_ = other.size_;
}

TextList::TextList(TextList&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      ends_(std::exchange(other.ends_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      text_room_(std::exchange(other.text_room_, 0)),
      ends_room_(std::exchange(other.ends_room_, 0)) {}

// `other` is already a copy or a moved list; after the swap its destructor frees the old buffers.
TextList& TextList::operator=(TextList other) noexcept {
  std::swap(text_, other.text_);
  std::swap(ends_, other.ends_);
  std::swap(size_, other.size_);
  std::swap(text_room_, other.text_room_);
  std::swap(ends_room_, other.ends_room_);
  return *this;
}

TextList::~TextList() {
  std::free(text_);
  std::free(ends_);
}

void TextList::push_back(std::string_view text) {
  const size_t at = bytes();
  // Ends are 32-bit; subtracting avoids a wrapping sum, and throwing here leaves the list
  // unchanged.
  if (text.size() > std::numeric_limits<uint32_t>::max() - at) throw Error("号码过多");
  if (size_ == ends_room_) ends_ = Grown(ends_, ends_room_, size_ + 1);
  if (at + text.size() > text_room_) text_ = Grown(text_, text_room_, at + text.size());
  if (!text.empty()) std::memcpy(text_ + at, text.data(), text.size());
  // "ab", "", "c" give ends 2, 2, 3.
  ends_[size_++] = static_cast<uint32_t>(at + text.size());
}

std::vector<std::string> TextList::Strings() const {
  std::vector<std::string> out;
  out.reserve(size_);
  for (std::string_view t : *this) out.emplace_back(t);
  return out;
}

bool operator==(const TextList& a, const TextList& b) {
  // Sizes go first because std::equal would read `b` as far as `a` reaches.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const TextList& a, const std::vector<std::string>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace kelto
