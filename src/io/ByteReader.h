// A bounded walk over bytes that come from outside the game: the sound files and the
// simulator's script and options. Every step compares what it wants with what remains before
// it moves, so no length or count read from the input can carry the walk past the end or make
// an offset wrap around. A step that cannot be taken returns false and leaves the reader where
// it stood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zen {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteReader(std::string_view text)
      : bytes_(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) {}

  std::size_t Remaining() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

  bool Skip(std::uint64_t count);
  bool Take(std::uint64_t count, std::span<const std::uint8_t>& out);
  // Whether the next bytes are tag; moves past them only when they are.
  bool Expect(std::string_view tag);
  bool U8(std::uint8_t& out);
  bool Be16(std::uint16_t& out);
  bool Be32(std::uint32_t& out);
  bool Le16(std::uint16_t& out);
  bool Le32(std::uint32_t& out);

  // Text. A line runs to the next '\n' (not included) or the end; the reader moves past the
  // '\n'. A word is a run of bytes other than blanks (space, tab, carriage return, vertical tab,
  // form feed), after skipping those.
  std::string_view Line();
  std::string_view Word();
  // A run of decimal digits, at least one, whose value is at most max (checked before every
  // step, so it never overflows).
  bool Whole(std::int64_t max, std::int64_t& out);

 private:
  std::string_view Text(std::size_t from, std::size_t to) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace zen
