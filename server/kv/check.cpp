/*
 * Walks an LMDB data file with plain reads and reports the first damage found as text.
 * CheckLmdbFile validates both meta pages, takes the newer one and checks its last page against
 * the file size; only then does a Checker follow the free list and the main tree, whose records
 * lead to the buckets' trees. The trees share one record of visited pages, so a page reached twice
 * is damage even across trees. Failures inside the walk travel as a private exception that Run
 * turns into the result.
 */
#include "kv/check.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "lib/error.h"

namespace kelto::kv {
namespace {

// The on-disk layout of LMDB 0.9 on a 64-bit machine: the file is an array of pages; pages 0
// and 1 are meta pages, the newer of which (by transaction number) names the roots.
constexpr std::size_t kPageHeader = 16;  // pgno u64, pad u16, flags u16, lower u16, upper u16
// In a leaf, lo and hi are the halves of the value's size; in a branch, lo, hi and flags together
// form the child's page number.
constexpr std::size_t kNodeHeader = 8;   // lo u16, hi u16, flags u16, key size u16
constexpr std::size_t kDbSize = 48;      // pad u32, flags u16, depth u16, 4 × u64 counts, root u64
// The fields take 4 + 4 + 8 + 8 = 24 bytes, so the two tree records start at byte 40 and the last
// page number at 136.
constexpr std::size_t kMetaDbs = kPageHeader + 24;  // magic, version, address, map size
constexpr std::size_t kMetaLastPage = kMetaDbs + 2 * kDbSize;
constexpr std::size_t kMetaTxnId = kMetaLastPage + 8;
constexpr std::size_t kMetaEnd = kMetaTxnId + 8;

constexpr std::uint32_t kMagic = 0xBEEFC0DE;
constexpr std::uint32_t kDataVersion = 1;
constexpr std::uint16_t kBranch = 0x01, kLeaf = 0x02, kOverflow = 0x04, kMeta = 0x08,
                        kLeaf2 = 0x20, kSubPage = 0x40;
// Page flags outside these bits are ignored when a page's type is compared.
constexpr std::uint16_t kKindMask = kBranch | kLeaf | kOverflow | kMeta | kLeaf2 | kSubPage;
constexpr std::uint16_t kBigData = 0x01, kSubData = 0x02, kDupData = 0x04;
// Database flags whose nodes hold nested pages or trees: never written by this program.
constexpr std::uint16_t kDupFlags = 0x04 | 0x10 | 0x20 | 0x40;
constexpr std::uint64_t kNoRoot = ~std::uint64_t{0};
constexpr unsigned kMaxDepth = 32;  // LMDB's cursor stack
constexpr std::size_t kMaxKey = 511;

// Copies instead of casting, since the offset need not be aligned for T. It checks no bounds: the
// caller must know that the whole value lies inside the bytes.
template <typename T>
T Load(const std::vector<char>& bytes, std::size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

struct Db {
  std::uint16_t flags;
  std::uint16_t depth;
  std::uint64_t root;
};

Db LoadDb(const std::vector<char>& bytes, std::size_t at) {
  return {Load<std::uint16_t>(bytes, at + 4), Load<std::uint16_t>(bytes, at + 6),
          Load<std::uint64_t>(bytes, at + 40)};
}

// Serves one walk of one file and borrows the descriptor without closing it. After a failure seen_
// keeps the marks made so far, so another walk needs a new Checker.
class Checker {
 public:
  Checker(int fd, std::uint64_t page_size, std::uint64_t last_page)
      : fd_(fd), page_size_(page_size), last_page_(last_page), seen_(last_page + 1, false) {}

  // The free list holds page lists: a count, then that many page numbers.
  void FreeList(const Db& db) {
    Tree(db, "空闲页表", [&](const std::vector<char>& value) {
      // A record of 24 bytes must hold the count 2 and two page numbers. The size test also
      // catches an empty value, which passes the remainder test but has no count to load.
      if (value.size() % 8 != 0 || value.size() < 8) Fail("空闲页表记录长度不符");
      std::uint64_t count = Load<std::uint64_t>(value, 0);
      if (count != value.size() / 8 - 1) Fail("空闲页表记录长度不符");
      for (std::uint64_t i = 1; i <= count; ++i) {
        std::uint64_t page = Load<std::uint64_t>(value, i * 8);
        if (page < 2 || page > last_page_) Fail(fmt::format("空闲页表记录了越界的页 {}", page));
      }
    });
  }

  // The main database names each bucket, whose record is the bucket's tree.
  void Main(const Db& db) {
    // Page has already checked that the record fits, so LoadDb stays inside the page. The bucket's
    // tree gets no SubCheck, hence a tree nested inside a bucket is refused.
    Tree(db, "主库", nullptr, [&](const std::vector<char>& page, std::size_t data) {
      Db sub = LoadDb(page, data);
      if (sub.flags & kDupFlags) Fail("桶的标志无效");
      Tree(sub, "桶", nullptr);
    });
  }

  // Runs the checks of fn; returns the first damage they found.
  template <typename Fn>
  std::optional<std::string> Run(Fn&& fn) {
    try {
      fn();
      return std::nullopt;
    } catch (const Damaged& d) {
      return d.why;
    }
  }

 private:
  struct Damaged {
    std::string why;
  };

  using ValueCheck = std::function<void(const std::vector<char>& value)>;
  using SubCheck = std::function<void(const std::vector<char>& page, std::size_t data)>;

  [[noreturn]] static void Fail(std::string why) { throw Damaged{std::move(why)}; }

  std::vector<char> Read(std::uint64_t page, std::uint64_t pages) {
    std::vector<char> bytes(page_size_ * pages);
    std::size_t done = 0;
    // pread may return fewer bytes than asked for, so the loop continues from where it stopped; 0
    // means the file ended inside the page.
    while (done < bytes.size()) {
      ssize_t n = pread(fd_, bytes.data() + done, bytes.size() - done,
                        static_cast<off_t>(page * page_size_ + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(fmt::format("读取第 {} 页失败: {}", page, SystemText(errno)));
      if (n == 0) Fail(fmt::format("第 {} 页不完整", page));
      done += static_cast<std::size_t>(n);
    }
    return bytes;
  }

  void Mark(std::uint64_t page, std::uint64_t pages) {
    // Comparing against the pages left avoids overflow in page + pages, and testing page first
    // keeps the subtraction from wrapping. With last page 9, a run from page 8 may have at most 2
    // pages.
    if (page < 2 || pages == 0 || page > last_page_ || pages > last_page_ - page + 1) {
      Fail(fmt::format("引用了越界的页 {}", page));
    }
    for (std::uint64_t p = page; p < page + pages; ++p) {
      // This also ends cycles: a branch pointing back to an ancestor finds that page already
      // marked.
      if (seen_[p]) Fail(fmt::format("第 {} 页被引用了两次", p));
      seen_[p] = true;
    }
  }

  // The bytes of a large value stored from `page` on; the pages are checked and marked.
  std::vector<char> LargeValue(std::uint64_t page, std::uint64_t size, bool read_all) {
    // The number of pages is known only from the first page's header, so that page is
    // range-checked by itself before it is read; Mark then checks the whole run.
    if (page < 2 || page > last_page_) Fail(fmt::format("大值引用了越界的页 {}", page));
    std::vector<char> head = Read(page, 1);
    if (Load<std::uint64_t>(head, 0) != page ||
        (Load<std::uint16_t>(head, 10) & kKindMask) != kOverflow) {
      Fail(fmt::format("第 {} 页不是大值页", page));
    }
    std::uint64_t pages = Load<std::uint32_t>(head, 12);
    // The product cannot overflow: a 32-bit count times at most 65536. With 4096-byte pages, a
    // value of 5000 bytes needs 5016 with the header and so 2 pages.
    if (pages * page_size_ < size + kPageHeader) Fail(fmt::format("第 {} 页的大值长度不符", page));
    // Must come before the full read, as it bounds the count that sizes the buffer.
    Mark(page, pages);
    if (!read_all) return {};
    std::vector<char> all = Read(page, pages);
    // Only the first page of the run has a header; the value continues through the following pages
    // without a gap.
    return std::vector<char>(all.begin() + kPageHeader, all.begin() + kPageHeader + size);
  }

  void Tree(const Db& db, const char* what, const ValueCheck& value, const SubCheck& sub = nullptr) {
    if (db.root == kNoRoot) {
      if (db.depth != 0) Fail(fmt::format("{}为空却有深度", what));
      return;
    }
    if (db.depth == 0 || db.depth > kMaxDepth) Fail(fmt::format("{}的深度无效", what));
    Page(db.root, 1, db.depth, what, value, sub);
  }

  void Page(std::uint64_t pgno, unsigned level, unsigned depth, const char* what,
            const ValueCheck& value, const SubCheck& sub) {
    // Marking first means that only page numbers in range are read.
    Mark(pgno, 1);
    std::vector<char> page = Read(pgno, 1);
    // The recorded depth decides where leaves must be, so leaves at uneven depths are damage and
    // the recursion never goes below kMaxDepth levels.
    bool leaf = level == depth;
    std::uint16_t kind = Load<std::uint16_t>(page, 10) & kKindMask;
    if (Load<std::uint64_t>(page, 0) != pgno || kind != (leaf ? kLeaf : kBranch)) {
      Fail(fmt::format("{}的第 {} 页类型或页号不符", what, pgno));
    }
    std::size_t lower = Load<std::uint16_t>(page, 12), upper = Load<std::uint16_t>(page, 14);
    // The node offsets fill the page from the header up to lower, and the nodes lie from upper on.
    // These limits keep the offset reads below inside the page.
    if (lower < kPageHeader || lower % 2 != 0 || upper > page_size_ || lower > upper) {
      Fail(fmt::format("{}的第 {} 页头部无效", what, pgno));
    }
    // Each offset takes 2 bytes: lower = 22 gives (22 - 16) / 2 = 3 nodes.
    std::size_t count = (lower - kPageHeader) / 2;
    // Only a root that is itself a leaf may have no nodes.
    if (count == 0 && !(leaf && level == 1)) Fail(fmt::format("{}的第 {} 页为空", what, pgno));
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = Load<std::uint16_t>(page, kPageHeader + 2 * i);
      if (at < upper || at % 2 != 0 || at + kNodeHeader > page_size_) {
        Fail(fmt::format("{}的第 {} 页节点位置无效", what, pgno));
      }
      std::uint64_t lo = Load<std::uint16_t>(page, at), hi = Load<std::uint16_t>(page, at + 2);
      std::uint16_t flags = Load<std::uint16_t>(page, at + 4);
      std::size_t key = Load<std::uint16_t>(page, at + 6);
      std::size_t data = at + kNodeHeader + key;
      // data may equal the page size, which leaves room for an empty value only; each kind of
      // value checks its own length below.
      if (key > kMaxKey || data > page_size_) {
        Fail(fmt::format("{}的第 {} 页键长度无效", what, pgno));
      }
      if (!leaf) {
        // The shifts bind before the ors: lo = 5 and hi = 1 with no flags give page 65541.
        Page(lo | hi << 16 | std::uint64_t{flags} << 32, level + 1, depth, what, value, sub);
        continue;
      }
      std::uint64_t size = lo | hi << 16;
      if (flags & ~(kBigData | kSubData) || (flags & kDupData)) {
        Fail(fmt::format("{}的第 {} 页节点标志无效", what, pgno));
      }
      if (flags & kSubData) {
        // A missing SubCheck makes any subtree record damage. The length is tested here because
        // the callback loads the record without checking it.
        if (!sub || size != kDbSize || (flags & kBigData) || data + kDbSize > page_size_) {
          Fail(fmt::format("{}的第 {} 页子库记录无效", what, pgno));
        }
        sub(page, data);
      } else if (flags & kBigData) {
        if (data + 8 > page_size_) Fail(fmt::format("{}的第 {} 页大值记录无效", what, pgno));
        // The node holds just the page number of the value. Without a ValueCheck only the first
        // page of the run is read, though the whole run is still marked.
        std::vector<char> bytes = LargeValue(Load<std::uint64_t>(page, data), size, bool(value));
        if (value) value(bytes);
      } else {
        if (data + size > page_size_) Fail(fmt::format("{}的第 {} 页值长度无效", what, pgno));
        if (value) value(std::vector<char>(page.begin() + data, page.begin() + data + size));
      }
    }
  }

  int fd_;
  std::uint64_t page_size_;
  std::uint64_t last_page_;
  std::vector<bool> seen_;
};

}  // namespace

std::optional<std::string> CheckLmdbFile(const std::string& path, std::uint64_t max_map_size) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the file
  // type test then passes over.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing file is no damage, and neither is an empty one below.
    if (errno == ENOENT) return std::nullopt;
    return fmt::format("无法读取: {}", SystemText(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0) return fmt::format("无法读取: {}", SystemText(errno));
  if (!S_ISREG(st.st_mode)) return std::nullopt;  // not a store to move: LMDB refuses it
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return std::nullopt;

  auto read_meta = [&](std::uint64_t offset, std::vector<char>* meta) {
    meta->assign(kMetaEnd, 0);
    // A short read counts as failure, so a file smaller than one meta record is reported as having
    // a bad first meta page.
    return pread(fd, meta->data(), kMetaEnd, static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(kMetaEnd);
  };
  auto sound = [](const std::vector<char>& meta) {
    return Load<std::uint32_t>(meta, kPageHeader) == kMagic &&
           Load<std::uint32_t>(meta, kPageHeader + 4) == kDataVersion &&
           (Load<std::uint16_t>(meta, 10) & kKindMask) == kMeta;
  };
  std::vector<char> first, second;
  if (!read_meta(0, &first) || !sound(first)) return std::string("首个元数据页无效");
  // The second meta page starts one page into the file, so the size has to come from the first and
  // be checked before it is used as an offset.
  std::uint64_t page_size = Load<std::uint32_t>(first, kMetaDbs);  // the free list's pad
  if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) {
    return std::string("页大小无效");
  }
  if (size < 2 * page_size) {
    return fmt::format("文件被截断: {} 字节，不足两个元数据页", size);
  }
  if (!read_meta(page_size, &second) || !sound(second)) return std::string("第二个元数据页无效");
  // On equal transaction numbers the first meta page is used.
  const std::vector<char>& meta =
      Load<std::uint64_t>(second, kMetaTxnId) > Load<std::uint64_t>(first, kMetaTxnId) ? second
                                                                                       : first;
  std::uint64_t map_size = Load<std::uint64_t>(meta, kPageHeader + 16);
  std::uint64_t last_page = Load<std::uint64_t>(meta, kMetaLastPage);
  if (map_size > max_map_size || map_size % page_size != 0) return std::string("映射大小无效");
  // Pages 0 and 1 always exist, so the last page is at least 1.
  if (last_page < 1) return std::string("末页号无效");
  // Dividing the file size avoids overflow from a huge last_page: 40960 bytes in 4096-byte pages
  // allow a last page of 9 at most. It also bounds the size of seen_ by the real file.
  if (last_page >= size / page_size) {
    return fmt::format("文件被截断: {} 字节，应至少 {} 字节", size, (last_page + 1) * page_size);
  }
  Checker checker(fd, page_size, last_page);
  // Both trees go through the same Checker, so a page used by the free list and again by a bucket
  // is caught.
  return checker.Run([&] {
    checker.FreeList(LoadDb(meta, kMetaDbs));
    checker.Main(LoadDb(meta, kMetaDbs + kDbSize));
  });
}

}  // namespace kelto::kv
