#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// Scans of long texts for a few bytes, eight bytes at a time: a file of a million lines or a list
// measured line by line would spend more on a call or a test for each byte than on the search.

namespace byte_scan {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kTopBits = kEachByte * 0x80;

// The top bit of each byte of `word` that is `byte`, and no other bit.
constexpr std::uint64_t Equal(std::uint64_t word, char byte) {
  std::uint64_t zeros = word ^ (kEachByte * static_cast<unsigned char>(byte));
  constexpr std::uint64_t kLowBits = kEachByte * 0x7F;
  return ~(((zeros & kLowBits) + kLowBits) | zeros | kLowBits);
}

// The top bit of each byte of `word` outside low..high, which lie in 1..0x7E: the low seven bits
// of a byte plus (0x80 - low) reach the top bit from low on, plus (0x7F - high) beyond high; a
// byte with its top bit set is outside.
constexpr std::uint64_t Outside(std::uint64_t word, unsigned char low, unsigned char high) {
  std::uint64_t seven = word & (kEachByte * 0x7F);
  return (word | ~(seven + kEachByte * (0x80 - low)) | (seven + kEachByte * (0x7F - high))) & kTopBits;
}

// The place in its word of the first byte marked in `marks` (not 0), in the text's order.
constexpr std::size_t FirstMarked(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// The first byte of `text` from `from` on that `marksOf` marks in its word, or that `matches`
// takes among the last bytes that fill no word; the text's size when none is.
template <typename WordMarks, typename ByteTest>
std::size_t Scan(std::string_view text, std::size_t from, WordMarks marksOf, ByteTest matches) {
  std::size_t at = from;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (std::uint64_t marks = marksOf(word)) return at + FirstMarked(marks);
  }
  for (; at < text.size(); ++at) {
    if (matches(text[at])) return at;
  }
  return text.size();
}

}  // namespace byte_scan

// Where the first of `Bytes` lies in `text` from `from` on; the text's size when none does.
template <char... Bytes>
std::size_t FindAnyOf(std::string_view text, std::size_t from = 0) {
  return byte_scan::Scan(
      text, from, [](std::uint64_t word) { return (byte_scan::Equal(word, Bytes) | ...); },
      [](char byte) { return ((byte == Bytes) || ...); });
}

// Where the first byte outside `low`..`high` (both in 1..0x7E) lies in `text`; its size when none
// does.
inline std::size_t FindOutside(std::string_view text, unsigned char low, unsigned char high) {
  return byte_scan::Scan(
      text, 0, [=](std::uint64_t word) { return byte_scan::Outside(word, low, high); },
      [=](char byte) { return static_cast<unsigned char>(byte) < low || static_cast<unsigned char>(byte) > high; });
}

}  // namespace platform
