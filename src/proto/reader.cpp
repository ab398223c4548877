/*
 * Decodes the wire format over a borrowed byte range, moving position_ towards end_. NextField
 * reads a header into header_, and the method called next checks the wire type against it and
 * takes the value. Nested messages and packed lists narrow end_ to their own block and restore it
 * afterwards, so the same bounds checks serve at each depth. Errors leave through Fail, which
 * names the current field.
 */
#include "proto/reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <protozero/varint.hpp>

#include "base/text.h"
#include "proto/codec_error.h"

namespace torvane::proto {
namespace {

// Two bytes on the wire make an empty record of up to a kilobyte. Real messages stay far below
// this allowance; a flood of empty records does not.
constexpr std::size_t kBaseAllowance = 1 << 20;
constexpr std::size_t kAllowancePerByte = 64;

// No message contains itself, so the groups of undeclared fields are all that can nest freely.
constexpr int kMaxGroupDepth = 32;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

}  // namespace

Reader::Reader(std::string_view bytes)
    : position_(bytes.data()),
      end_(bytes.data() + bytes.size()),
      allowance_(kBaseAllowance + kAllowancePerByte * bytes.size()) {}

void Reader::Fail(const char* what) const {
  throw CodecError(std::string(what) + " at field " + std::to_string(Field()));
}

std::uint64_t Reader::ReadVarint() {
  try {
    return protozero::decode_varint(&position_, end_);
  } catch (const protozero::exception&) {
    Fail("truncated or overlong number");
  }
}

std::uint32_t Reader::ReadHeader() {
  // Kept so that Undeclared can copy the field with its header.
  fieldStart_ = position_;
  const std::uint64_t value = ReadVarint();
  // Stored before the check, because Fail and Field() read the number from it.
  header_ = static_cast<std::uint32_t>(value);
  if (value > std::numeric_limits<std::uint32_t>::max() || Field() == 0) Fail("malformed header");
  return Field();
}

std::string_view Reader::ReadBytes(std::uint64_t count) {
  // Compared with what remains, not added to position_, since a huge count would overflow the
  // pointer.
  if (count > static_cast<std::uint64_t>(end_ - position_)) Fail("truncated value");
  const std::string_view bytes(position_, static_cast<std::size_t>(count));
  position_ += bytes.size();
  return bytes;
}

std::string_view Reader::ReadDelimited() {
  Expect(WireType::Delimited);
  return ReadBytes(ReadVarint());
}

const char* Reader::StartBlock() {
  const std::string_view block = ReadDelimited();
  // ReadDelimited has stepped past the block, so reading goes back to its start.
  position_ = block.data();
  return std::exchange(end_, block.data() + block.size());
}

void Reader::Charge(std::size_t bytes) {
  // Tested before subtracting, as the unsigned allowance would wrap round to a huge value.
  if (bytes > allowance_) Fail("too many records for the size of the input");
  allowance_ -= bytes;
}

void Reader::Int32(std::int32_t& value) {
  Expect(WireType::Varint);
  // A negative number comes sign-extended to 64 bits; the cast keeps the low 32, so 2^64 - 1
  // becomes -1.
  value = static_cast<std::int32_t>(ReadVarint());
}

void Reader::Int32(std::vector<std::int32_t>& list) {
  ForEachVarint([&](std::uint64_t value) { list.push_back(static_cast<std::int32_t>(value)); });
}

void Reader::Int64(std::int64_t& value) {
  Expect(WireType::Varint);
  value = static_cast<std::int64_t>(ReadVarint());
}

void Reader::Int64(std::vector<std::int64_t>& list) {
  ForEachVarint([&](std::uint64_t value) { list.push_back(static_cast<std::int64_t>(value)); });
}

void Reader::Bool(bool& value) {
  Expect(WireType::Varint);
  const std::uint64_t number = ReadVarint();
  if (number > 1) Fail("a bool that is neither 0 nor 1");
  value = number == 1;
}

void Reader::Float(float& value) {
  Expect(WireType::Fixed32);
  std::memcpy(&value, ReadBytes(sizeof value).data(), sizeof value);
}

void Reader::String(std::string& text) {
  const std::string_view bytes = ReadDelimited();
  if (IsAscii(bytes)) {
    text.clear();
    text.append(bytes);
  } else {
    text = MakeValidUtf8(bytes);
  }
}

void Reader::String(NullableString& text) {
  std::string value;
  String(value);
  // Assigning from a std::string marks the text as given, even when it is empty.
  text = std::move(value);
}

void Reader::String(std::vector<std::string>& list) { String(list.emplace_back()); }

void Reader::Bytes(NullableString& bytes) {
  // Marks the field as given before appending, so that an empty value still counts.
  if (!bytes.HasValue()) bytes = "";
  bytes.append(ReadDelimited());
}

void Reader::Undeclared(UndeclaredFields& fields) {
  // Saved first, because skipping a group reads further headers and overwrites fieldStart_.
  const char* start = fieldStart_;
  SkipValue(0);
  fields.bytes.append(start, position_);
}

void Reader::SkipValue(int groupDepth) {
  switch (Type()) {
    case WireType::Varint:
      ReadVarint();
      return;
    case WireType::Fixed64:
      ReadBytes(sizeof(std::uint64_t));
      return;
    case WireType::Fixed32:
      ReadBytes(sizeof(std::uint32_t));
      return;
    case WireType::Delimited:
      ReadDelimited();
      return;
    case WireType::StartGroup: {
      // The outermost group has depth 0, so 32 may nest and the 33rd fails.
      if (groupDepth == kMaxGroupDepth) Fail("groups nested too deeply");
      // Saved because the headers inside the group replace header_. Input that ends before the
      // group does fails in ReadHeader.
      const std::uint32_t group = Field();
      for (ReadHeader(); Type() != WireType::EndGroup; ReadHeader()) SkipValue(groupDepth + 1);
      if (Field() != group) Fail("the end of another group");
      return;
    }
    // Also reached by an end of group that no start precedes.
    default:
      Fail("wrong wire type");
  }
}

}  // namespace torvane::proto
