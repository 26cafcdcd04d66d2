/*
 * Reads, counts, splits and prints keno tickets and converts them between number list and bitmask.
 * NewDs builds the list form and stores the play size in Style, which Count, Split and
 * AppendString then rely on. Hits are counted on bitmasks, so both codes must go through ToBin
 * first. ToBin and ToDec check the form flag, so calling one twice does no harm.
 */
#include "codec/kl8/kl8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "codes/comb.h"

namespace kelto::codec::kl8 {

namespace {

constexpr const char* kInvalid = "无效快乐8号码";
constexpr unsigned kMax = 80;
constexpr unsigned kMaxPlay = 10;  // the plays 选一 to 选十

}  // namespace

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  return codec::CommonBitsBy(a.data(), b.data(), std::min(a.Len(), b.Len()), {}, true);
}

int Codec::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) const {
  // The last argument decides for bytes without a flag: false leaves them out here, while BinHit
  // passes no flags and true to count them all.
  return codec::CommonBitsBy(a.data(), b.data(), std::min(a.Len(), b.Len()), positions, false);
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return {std::vector<uint8_t>(code.data(), code.data() + code.Len())};
}

uint64_t Codec::Hash(std::span<const uint8_t>) const { Unsupported("Hash"); }

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  std::array<uint8_t, codes::ByteBuffer::kMaxLen> numbers;
  size_t n = 0;
  unsigned style = 0;
  // "+" opens a back zone, which keno has not: such a line is another game's ticket.
  if (codec::HasNegative(text) || text.find('+') != std::string_view::npos) {
    codec::Invalid(kInvalid, text);
  }
  uint8_t seen[kBinBytes] = {};
  auto number = [&](unsigned v) {
    // The order matters: the range test keeps v - 1 within the 10 bytes of seen, and the size test
    // comes before the write to numbers. A repeated number is refused as well.
    if (v < 1 || v > kMax || n == numbers.size() ||
        (seen[(v - 1) >> 3] >> ((v - 1) & 7) & 1u) != 0) {
      codec::Invalid(kInvalid, text);
    }
    codec::SetNumber(seen, v);
    numbers[n++] = static_cast<uint8_t>(v);
    return true;
  };
  auto other = [&](char ch, int& pending) {
    if (ch != '|') return;
    // A play prefix: one pending digit before any number ("5|"), or the one number read so far
    // ("10|"). Elsewhere "|" is skipped.
    if (n == 0 && pending > 0) {
      style = static_cast<unsigned>(pending);
      pending = -1;
    } else if (n == 1) {
      // In "10|01 02 ..." the 10 was already stored as a number. It becomes the play, and its seen
      // bit is cleared so that the ticket may still contain 10.
      style = numbers[0];
      // The prefix is no number of the ticket.
      seen[(style - 1) >> 3] = static_cast<uint8_t>(seen[(style - 1) >> 3] & ~(1u << ((style - 1) & 7)));
      n = 0;
      pending = -1;
    }
  };
  codec::ScanDigitPairs(text, number, other);
  // Needs the final count, so it can run only after the scan; a play size of 0 means no prefix and
  // passes.
  if (n == 0 || style > n || style > kMaxPlay) codec::Invalid(kInvalid, text);
  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(n));
  std::memcpy(code.data(), numbers.data(), n);
  codes::CodeFlags flags;
  flags.style = static_cast<uint8_t>(style);
  // "5|" with seven numbers is compound; with exactly five it is a single bet.
  flags.Put(codes::CodeFlags::kFs, style > 0 && style < n);
  code.SetFlags(flags);
  return code;
}

int64_t Codec::Count(codes::CodeView code) const {
  // Must match Split, which gives a code without a play size back as one code.
  if (code.Style() == 0) return 1;
  int64_t numbers = code.Len();
  if (code.IsBin()) {
    numbers = 0;
    for (size_t i = 0; i < std::min<size_t>(code.Len(), kBinBytes); ++i) {
      numbers += std::popcount(code.data()[i]);
    }
  }
  // Seven numbers at play size 5 give C(7, 5) = 21 bets, as many as Split makes. The big integer
  // lets the result be checked before it is narrowed.
  const mpz_class bets = codes::CountBig(numbers, code.Style());
  return bets.fits_slong_p() ? bets.get_si() : std::numeric_limits<int64_t>::max();
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  // A copy in decimal form: the code may live in `out`.
  codes::ByteBuffer numbers(code);
  ToDec(numbers);
  if (numbers.Style() == 0) {
    out.Append(codes::ByteBuffer(numbers.B()).View());
    return;
  }
  CombineLtc(numbers.View(), numbers.Style(), out);
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.Style() > 0) {
    // Written without a leading zero: "5|" is read back by NewDs as a pending digit, "10|" as a
    // number turned into the play.
    out += fmt::format_int(code.Style()).c_str();
    out.push_back('|');
  }
  if (code.IsBin()) {
    codec::AppendZone(code.data(), std::min<size_t>(code.Len(), kBinBytes), out);
    return;
  }
  codec::AppendNumbers(code.data(), code.Len(), out);
}

void Codec::ToBin(codes::ByteBuffer& code) const {
  // A code already in bitmask form must be skipped, or its mask bytes would be taken for numbers.
  if (!code.IsBin()) codec::ListToBin(code, kBinBytes, kBinBytes);
}

void Codec::ToDec(codes::ByteBuffer& code) const {
  if (code.IsBin()) codec::BinToList(code, kBinBytes);
}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

}  // namespace kelto::codec::kl8
