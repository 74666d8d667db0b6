/*
 * Decodes integers, tags and text from borrowed bytes, with the offset at_ as the only state that
 * moves. The fixed-size reads index bytes_ directly, so their test of Remaining() must stay ahead
 * of the access. Text results are views into the same bytes and live only as long as the input.
 */
#include "io/ByteReader.h"

#include <cstring>

namespace zen {

bool ByteReader::Skip(std::uint64_t count) {
  if (count > Remaining()) return false;
  at_ += static_cast<std::size_t>(count);
  return true;
}

bool ByteReader::Take(std::uint64_t count, std::span<const std::uint8_t>& out) {
  if (count > Remaining()) return false;
  out = bytes_.subspan(at_, static_cast<std::size_t>(count));
  at_ += static_cast<std::size_t>(count);
  return true;
}

bool ByteReader::Expect(std::string_view tag) {
  if (tag.size() > Remaining() || std::memcmp(&bytes_[at_], tag.data(), tag.size()) != 0) {
    return false;
  }
  at_ += tag.size();
  return true;
}

bool ByteReader::U8(std::uint8_t& out) {
  if (Remaining() < 1) return false;
  out = bytes_[at_++];
  return true;
}

bool ByteReader::Be16(std::uint16_t& out) {
  if (Remaining() < 2) return false;
  out = static_cast<std::uint16_t>((bytes_[at_] << 8) | bytes_[at_ + 1]);
  at_ += 2;
  return true;
}

bool ByteReader::Be32(std::uint32_t& out) {
  if (Remaining() < 4) return false;
  const std::uint8_t* p = &bytes_[at_];
  // Each byte is widened before its shift, since 0x80 << 24 does not fit a signed int.
  out =
      (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  at_ += 4;
  return true;
}

bool ByteReader::Le16(std::uint16_t& out) {
  if (Remaining() < 2) return false;
  out = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
  at_ += 2;
  return true;
}

bool ByteReader::Le32(std::uint32_t& out) {
  if (Remaining() < 4) return false;
  const std::uint8_t* p = &bytes_[at_];
  out = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
        (std::uint32_t{p[3]} << 24);
  at_ += 4;
  return true;
}

std::string_view ByteReader::Text(std::size_t from, std::size_t to) const {
  return {reinterpret_cast<const char*>(bytes_.data()) + from, to - from};
}

std::string_view ByteReader::Line() {
  const std::size_t from = at_;
  while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
  const std::size_t to = at_;
  // At the end there is no '\n' to pass; further calls return empty views, as a blank line does,
  // so callers tell them apart with AtEnd().
  if (at_ < bytes_.size()) ++at_;
  return Text(from, to);
}

std::string_view ByteReader::Word() {
  // '\n' is not a blank here, so a word can run across it.
  const auto blank = [this] {
    const std::uint8_t byte = bytes_[at_];
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\v' || byte == '\f';
  };
  while (at_ < bytes_.size() && blank()) ++at_;
  const std::size_t from = at_;
  while (at_ < bytes_.size() && !blank()) ++at_;
  return Text(from, at_);
}

bool ByteReader::Whole(std::int64_t max, std::int64_t& out) {
  std::size_t at = at_;
  std::int64_t value = 0;
  while (at < bytes_.size() && bytes_[at] >= '0' && bytes_[at] <= '9') {
    const int digit = bytes_[at] - '0';
    // The same test as value * 10 + digit > max, without the overflow: for max 255 and value 25,
    // digit 5 passes (25 > 25 is false) and 6 fails (25 > 24). The digit > max test is needed
    // because (5 - 7) / 10 truncates to 0 and would let 7 through for max 5.
    if (digit > max || value > (max - digit) / 10) return false;
    value = value * 10 + digit;
    ++at;
  }
  if (at == at_) return false;
  at_ = at;
  out = value;
  return true;
}

}  // namespace zen
