/*
 * Checks how messages are written to and read from the wire. Expected frames are built by hand
 * with `Header`, which puts a type byte, a two-byte id and a four-byte length ahead of the body,
 * and are compared with what `SocketData` writes or fed to a `FrameReader`. The reader takes bytes
 * through `Append` in pieces of arbitrary size. `Next` is then called until it returns nothing,
 * and it throws `FramingError` where the bytes are no frame.
 */
#include "net/frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/gzip.h"
#include "net/wire_id.h"

namespace torvane {
namespace {

using namespace std::string_literals;

std::string Frame(int16_t id, std::string body) {
  return SocketData::BuildWithPbData(id, std::move(body)).byteArray();
}

std::string Header(uint8_t type, int16_t id, size_t length) {
  ByteBuffer header;
  header.WriteByte(type);
  header.WriteShort(id);
  header.WriteInt(static_cast<int32_t>(length));
  return header.ToArray();
}

std::string GzipFrame(const std::string& wireBody) {
  return Header(SocketData::kGzip, 7, wireBody.size()) + wireBody;
}

TEST(Frame, IsBigEndianAndCarriesHighIdsAsNegatives) {
  const std::string bytes = Frame(WireId(MsgId::ID_CREATE_EVENT), "ab");
  // The `s` suffix keeps the zero bytes, at which a plain literal would end. 0x9014 is 36884,
  // above the signed 16-bit maximum of 32767, so it reads back as 36884 - 65536 = -28652.
  EXPECT_EQ(bytes, "\x00\x90\x14\x00\x00\x00\x02"s + "ab");

  FrameReader reader;
  reader.Append(bytes);
  const int16_t id = reader.Next().value().msgId;
  EXPECT_EQ(id, -28652);
  EXPECT_EQ(FromWireId(id), MsgId::ID_CREATE_EVENT);
}

TEST(Frame, IsCompressedFrom1024Bytes) {
  EXPECT_EQ(Frame(7, std::string(1023, 'x')), Header(0, 7, 1023) + std::string(1023, 'x'));

  const std::string zipped = Frame(7, std::string(1024, 'x'));
  EXPECT_EQ(zipped.substr(0, 7), Header(8, 7, zipped.size() - 7));
  EXPECT_EQ(Gunzip(zipped.substr(7), 1024), std::string(1024, 'x'));
}

TEST(FrameReader, DeliversEachMessageWithItsLastByteWhereverTheStreamIsCut) {
  const std::vector<std::string> bodies{"first", "", std::string(3000, 'z'), "last"};
  std::string stream;
  std::vector<size_t> ends;
  // Each entry is the stream offset just behind a frame: 7 + 5 = 12 for "first", then 19 for the
  // empty body, which is a header alone. At cut 11 nothing may be out yet; at cut 12 one message
  // must be.
  for (const auto& body : bodies) ends.push_back((stream += Frame(300, body)).size());

  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    FrameReader reader;
    std::vector<std::string> got;
    const auto feed = [&](const std::string& bytes) {
      reader.Append(bytes);
      while (const auto message = reader.Next()) got.push_back(message->pbByteDatas);
    };
    feed(stream.substr(0, cut));
    EXPECT_EQ(std::ssize(got), std::ranges::count_if(ends, [&](size_t end) { return end <= cut; }));
    feed(stream.substr(cut));
    EXPECT_EQ(got, bodies);
  }
}

TEST(FrameReader, RejectsWhatIsNoFrameAndCanReadOnBehindIt) {
  const std::string whole = Gzip("some body");
  const std::pair<const char*, std::string> cases[] = {
      {"type 1", "\x01"},
      {"type 255", "\xff"},
      {"not gzip", GzipFrame("plain text")},
      {"gzip cut short", GzipFrame(whole.substr(0, whole.size() - 4))},
      {"gzip bomb", GzipFrame(Gzip(std::string(SocketData::kMaxBody + 1, '\0')))},
  };
  for (const auto& [name, bad] : cases) {
    SCOPED_TRACE(name);
    FrameReader reader;
    reader.Append(bad + Frame(9, "good"));
    // An unknown type costs the reader that one byte, a bad gzip body its whole frame; either way
    // the next call starts at the good frame.
    EXPECT_THROW(reader.Next(), FramingError);
    EXPECT_EQ(reader.Next().value().pbByteDatas, "good");
  }
}

TEST(FrameReader, JudgesALengthBeforeItsBodyArrives) {
  // `Header` narrows the length to 32 bits, so the first value goes out as -1.
  for (const size_t length : {static_cast<size_t>(-1), SocketData::kMaxBody + 1}) {
    FrameReader reader;
    reader.Append(Header(0, 7, length));
    EXPECT_THROW(reader.Next(), FramingError) << length;
  }
  FrameReader reader;
  reader.Append(Header(0, 7, SocketData::kMaxBody));
  EXPECT_FALSE(reader.Next());
}

// An unwanted body, plain or not gzip at all, is never held: only the header is read.
TEST(FrameReader, DropsTheBodiesOfUnwantedIdsAsTheyArrive) {
  FrameReader reader([](int16_t id) { return id != 70; });
  const std::string large(SocketData::kMaxBody, 'u');
  const std::string stream = Frame(70, "") + Frame(9, "first") + Header(0, 70, large.size()) +
                             large + Header(SocketData::kGzip, 70, 8) + "not gzip" +
                             Frame(9, "second");
  std::vector<std::string> got;
  size_t mostHeld = 0;
  for (size_t at = 0; at < stream.size(); at += 2048) {
    reader.Append(std::string_view(stream).substr(at, 2048));
    while (const auto message = reader.Next()) got.push_back(message->pbByteDatas);
    // Measured once `Next` has run dry, so it counts what the reader keeps between two appends.
    mostHeld = std::max(mostHeld, reader.Held());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  EXPECT_LE(mostHeld, 2048);
}

}  // namespace
}  // namespace torvane
