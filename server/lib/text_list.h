#pragma once

// A list of texts held in one buffer, each found by where it ends: millions of short texts (a
// list of code lines) take their characters and four bytes each, where a vector of strings
// takes 32 bytes for each and a block of its own for any of more than 15 characters. Not
// thread-safe; a list belongs to one request.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelto {

class TextList {
 public:
  TextList() = default;
  explicit TextList(std::span<const std::string> texts);
  TextList(std::initializer_list<std::string_view> texts);
  TextList(const TextList& other);
  TextList(TextList&& other) noexcept;
  TextList& operator=(TextList other) noexcept;
  ~TextList();

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The characters of every text together.
  size_t bytes() const { return size_ == 0 ? 0 : ends_[size_ - 1]; }
  std::string_view operator[](size_t i) const {
    const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_ + begin, ends_[i] - begin);
  }
  std::string_view front() const { return (*this)[0]; }

  // Appends a copy of `text`. The buffers grow by doubling through realloc, which moves a
  // large buffer's pages rather than copying them, and the room not yet written takes no
  // memory. Throws kelto::Error "号码过多" past 4 GiB of characters.
  void push_back(std::string_view text);
  void clear() { size_ = 0; }

  std::vector<std::string> Strings() const;

  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const TextList* list, size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    std::string_view operator[](difference_type n) const { return (*list_)[i_ + n]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(list_, i_++); }
    Iterator& operator--() {
      --i_;
      return *this;
    }
    Iterator operator--(int) { return Iterator(list_, i_--); }
    Iterator& operator+=(difference_type n) {
      i_ += n;
      return *this;
    }
    Iterator& operator-=(difference_type n) {
      i_ -= n;
      return *this;
    }
    Iterator operator+(difference_type n) const { return Iterator(list_, i_ + n); }
    friend Iterator operator+(difference_type n, Iterator it) { return it + n; }
    Iterator operator-(difference_type n) const { return Iterator(list_, i_ - n); }
    difference_type operator-(const Iterator& o) const {
      return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }
    auto operator<=>(const Iterator& o) const { return i_ <=> o.i_; }

   private:
    const TextList* list_ = nullptr;
    size_t i_ = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size_); }

  friend bool operator==(const TextList& a, const TextList& b);
  friend bool operator==(const TextList& a, const std::vector<std::string>& b);

 private:
  char* text_ = nullptr;
  uint32_t* ends_ = nullptr;  // where each text ends in text_
  size_t size_ = 0;
  size_t text_room_ = 0;
  size_t ends_room_ = 0;
};

}  // namespace kelto
