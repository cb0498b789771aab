/*
 * Tests a reader that takes the first block of a stream, recognises a byte order mark, skips it
 * and decodes the rest with the encoding the caller chose. The constructor reads up to 512 bytes
 * from the stream's current position, and each grow doubles the block as long as the last read
 * filled it. A stream wrapper that limits, counts or fails its reads makes visible when the reader
 * touches the stream and where it leaves the position. A mark is looked for once, at construction,
 * and only if at least five bytes were read.
 */
#include "foundation/text/bom_text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

// The prefix holds raw byte values and rest holds text. Zero bytes belong in the prefix, because a
// string literal converted to a string_view ends at its first NUL.
std::vector<uint8_t> Bytes(std::initializer_list<int> prefix, std::string_view rest = {}) {
  std::vector<uint8_t> out;
  for (int b : prefix) out.push_back(static_cast<uint8_t>(b));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Decodes the bytes from the given offset to build the expected text. The offset must not exceed
// the size, since the unsigned subtraction would wrap to a huge length.
std::u16string Utf8Of(const std::vector<uint8_t>& bytes, size_t from) {
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()) + from,
                                      bytes.size() - from));
}

// A stream over memory that hands out at most `chunk` bytes a read, counts its
// reads and can refuse to seek, as pipes and network streams do.
class TestStream final : public Stream {
 public:
  // The default chunk of SIZE_MAX puts no limit on a read.
  explicit TestStream(std::vector<uint8_t> bytes, size_t chunk = SIZE_MAX, bool seekable = true)
      : inner_(std::move(bytes)), chunk_(chunk), seekable_(seekable) {}

  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return seekable_; }
  int64_t Length() const override { return inner_.Length(); }
  // Even asking for the position fails on an unseekable stream, which is what makes the reader's
  // constructor throw in StreamErrorsPropagate.
  int64_t Position() const override {
    if (!seekable_) throw NotSupportedException("NotSupported_UnseekableStream");
    return inner_.Position();
  }
  void SetPosition(int64_t p) override {
    if (!seekable_) throw NotSupportedException("NotSupported_UnseekableStream");
    inner_.SetPosition(p);
  }
  // Counts the call before it can throw, so failed attempts are included. A result shorter than
  // the buffer does not mean the end of the stream; only 0 does for a non-empty buffer.
  size_t Read(std::span<uint8_t> buffer) override {
    ++reads;
    if (failReads) throw IOException("device gone");
    return inner_.Read(buffer.first(std::min(buffer.size(), chunk_)));
  }
  void Write(std::span<const uint8_t>) override { throw NotSupportedException(); }
  int64_t Seek(int64_t offset, SeekOrigin origin) override { return inner_.Seek(offset, origin); }
  void SetLength(int64_t) override { throw NotSupportedException(); }
  void Close() override { inner_.Close(); }
  bool IsClosed() const override { return inner_.IsClosed(); }

  // Left public so that a test can compare the count before and after a call, and switch failures
  // on once the reader exists.
  int reads = 0;
  bool failReads = false;

 private:
  MemoryStream inner_;
  size_t chunk_;
  bool seekable_;
};

TEST(BomTextReaderTest, SkipsEachMarkButDecodesWithTheCallersEncoding) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t preamble;
  };
  // Every input has at least five bytes, the length of the UTF-7 mark "+/v8-". The UTF-32 LE mark
  // starts with the UTF-16 LE mark FF FE, so the longer one has to be ruled out first: FF FE 00 00
  // skips 4 bytes, while FF FE 00 01 skips only 2.
  const Case cases[] = {
      {"UTF-8", Bytes({0xEF, 0xBB, 0xBF}, "abc"), 3},
      {"UTF-7", Bytes({}, "+/v8-hello"), 5},
      {"UTF-32 LE", Bytes({0xFF, 0xFE, 0x00, 0x00}, "x"), 4},
      {"UTF-32 BE", Bytes({0x00, 0x00, 0xFE, 0xFF}, "x"), 4},
      {"UTF-16 LE", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}), 2},
      {"UTF-16 BE", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x00}), 2},
      {"no mark", Bytes({}, "<?xml version"), 0},
      {"UTF-16 LE mark, then NUL and one other byte", Bytes({0xFF, 0xFE, 0x00, 0x01, 0x02}), 2},
      {"UTF-8 mark cut short", Bytes({0xEF, 0xBB, 0x41, 0x42, 0x43}), 0},
      {"UTF-7 look-alike", Bytes({}, "+/v8+"), 0},
  };
  for (const Case& c : cases) {
    TestStream stream(c.bytes);
    BomTextReader reader(stream, TextEncoding::Utf8());
    EXPECT_EQ(reader.PreambleLength(), c.preamble) << c.name;
    EXPECT_EQ(reader.BytesRead(), static_cast<int32_t>(c.bytes.size())) << c.name;
    EXPECT_EQ(reader.Text(), Utf8Of(c.bytes, static_cast<size_t>(c.preamble))) << c.name;
  }

  TestStream utf8(Bytes({0xEF, 0xBB, 0xBF}, "abc"));
  EXPECT_EQ(BomTextReader(utf8, TextEncoding::Utf8()).Text(), u"abc");
  // The rest after a UTF-16 mark is still read as UTF-8: "A\0B\0".
  TestStream utf16(Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}));
  // The explicit length keeps the embedded NULs, at which a construction from the pointer alone
  // would stop.
  EXPECT_EQ(BomTextReader(utf16, TextEncoding::Utf8()).Text(), std::u16string(u"A\0B\0", 4));
}

TEST(BomTextReaderTest, StreamsShorterThanTheLongestMarkAreNeverSkipped) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::u16string text;
  };
  // No input exceeds four bytes, so even a complete mark is decoded as text: EF BB BF becomes
  // U+FEFF, and FF and FE are invalid UTF-8 and become one U+FFFD each. The literal is split
  // before the "a" because the hex escape would otherwise take that letter as another digit.
  const Case cases[] = {
      {Bytes({0xEF, 0xBB, 0xBF}), u"\xFEFF"},
      {Bytes({0xEF, 0xBB, 0xBF}, "a"), u"\xFEFF" u"a"},
      {Bytes({0xFF, 0xFE, 0x00, 0x00}), u"\xFFFD\xFFFD" + std::u16string(2, u'\0')},
      {Bytes({0xFE, 0xFF}), u"\xFFFD\xFFFD"},
      {Bytes({}, "+/v8"), u"+/v8"},
      {Bytes({}), u""},
  };
  for (const Case& c : cases) {
    TestStream stream(c.bytes);
    BomTextReader reader(stream, TextEncoding::Utf8());
    EXPECT_EQ(reader.PreambleLength(), 0) << c.bytes.size();
    EXPECT_EQ(reader.Text(), c.text) << c.bytes.size();
  }
}

TEST(BomTextReaderTest, ShortReadsFillTheWholeBlock) {
  std::string body(700, 'x');
  // A repeating alphabet shows up chunks stored at the wrong offset, which a body of equal letters
  // would hide.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  const auto bytes = Bytes({0xEF, 0xBB, 0xBF}, body);
  // However small the chunks, the reader must keep reading until it holds 512 of the 703 bytes.
  // With 511 a second read has to fetch a single byte.
  for (size_t chunk : {size_t{1}, size_t{2}, size_t{7}, size_t{511}}) {
    TestStream stream(bytes, chunk);
    BomTextReader reader(stream, TextEncoding::Utf8());
    EXPECT_EQ(reader.BytesRead(), 512) << chunk;
    EXPECT_EQ(reader.PreambleLength(), 3) << chunk;
    // 512 bytes less the 3-byte mark leave 509 characters.
    EXPECT_EQ(reader.Text(), Utf8Of({bytes.begin(), bytes.begin() + 512}, 3)) << chunk;
    EXPECT_EQ(stream.Position(), 512) << chunk;
  }
}

TEST(BomTextReaderTest, GrowDoublesTheBlockWhileTheStreamHasMore) {
  std::vector<uint8_t> bytes(3000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>('0' + i % 10);
  // Start inside the stream: every read starts at the position the reader found.
  TestStream stream(bytes);
  stream.SetPosition(100);
  // The 2900 bytes the reader can see, counted from its start position.
  const std::vector<uint8_t> fromStart(bytes.begin() + 100, bytes.end());

  BomTextReader reader(stream, TextEncoding::Utf8());
  EXPECT_EQ(reader.StartPosition(), 100);
  EXPECT_EQ(reader.BytesRead(), 512);
  EXPECT_EQ(reader.Text().size(), 512u);
  EXPECT_EQ(stream.Position(), 612);

  // Decoding alone keeps the 512 bytes already held and puts the stream back at the start
  // position, so another consumer can begin there.
  reader.DecodeText();
  EXPECT_EQ(stream.Position(), 100);
  EXPECT_EQ(reader.Text().size(), 512u);

  // The block grows from 512 to 1024 bytes, which leaves the stream at 100 + 1024 = 1124. The text
  // starts at the first byte again and is not just the added part.
  reader.GrowAndDecodeText();
  EXPECT_EQ(reader.BufferLength(), 1024);
  EXPECT_EQ(reader.BytesRead(), 1024);
  EXPECT_EQ(reader.Text(), Utf8Of({fromStart.begin(), fromStart.begin() + 1024}, 0));
  EXPECT_EQ(stream.Position(), 1124);

  reader.GrowAndDecodeText();
  EXPECT_EQ(reader.BytesRead(), 2048);
  // Doubling 2048 gives room for 4096, but only 2900 bytes exist. The partly filled block is how
  // the reader knows that the end was reached.
  reader.GrowAndDecodeText();
  EXPECT_EQ(reader.BufferLength(), 4096);
  EXPECT_EQ(reader.BytesRead(), 2900);  // the rest of the stream
  EXPECT_EQ(stream.Position(), 3000);

  // Everything is held now: no further reads, and the stream goes back to the start.
  const int reads = stream.reads;
  reader.GrowAndDecodeText();
  EXPECT_EQ(stream.reads, reads);
  EXPECT_EQ(reader.BufferLength(), 4096);
  EXPECT_EQ(stream.Position(), 100);
}

TEST(BomTextReaderTest, GrowOnAShortStreamReadsNothing) {
  TestStream stream(std::vector<uint8_t>(100, 'q'));
  BomTextReader reader(stream, TextEncoding::Utf8());
  EXPECT_EQ(reader.BytesRead(), 100);
  // 100 bytes did not fill the 512-byte block, so the end is already known and growing must
  // neither read nor enlarge the buffer.
  const int reads = stream.reads;
  reader.GrowAndDecodeText();
  EXPECT_EQ(stream.reads, reads);
  EXPECT_EQ(reader.BufferLength(), 512);
  EXPECT_EQ(reader.Text(), std::u16string(100, u'q'));
  EXPECT_EQ(stream.Position(), 0);
}

TEST(BomTextReaderTest, MarkIsNotTestedAgainAfterGrowing) {
  // Exactly one block: the first grow has to read again and finds the same
  // bytes; the 3-byte mark found at construction keeps being skipped.
  auto bytes = Bytes({0xEF, 0xBB, 0xBF}, std::string(509, 'z'));
  TestStream stream(bytes);
  BomTextReader reader(stream, TextEncoding::Utf8());
  EXPECT_EQ(reader.BytesRead(), 512);
  // A full block does not reveal whether more data follows, so the buffer doubles although the
  // stream holds nothing further.
  reader.GrowAndDecodeText();
  EXPECT_EQ(reader.BufferLength(), 1024);
  EXPECT_EQ(reader.BytesRead(), 512);
  EXPECT_EQ(reader.PreambleLength(), 3);
  EXPECT_EQ(reader.Text(), std::u16string(509, u'z'));
}

TEST(BomTextReaderTest, InvalidUtf8BecomesReplacementCharacters) {
  TestStream stream(Bytes({'<', 0xC3, 0x28, 0xFF, '>'}));
  // C3 announces a two-byte sequence, but 28 cannot continue it: C3 becomes one replacement and 28
  // stays an opening parenthesis. FF is never valid in UTF-8.
  EXPECT_EQ(BomTextReader(stream, TextEncoding::Utf8()).Text(), u"<\xFFFD(\xFFFD>");
  // A character cut by the end of the block decodes as a replacement.
  auto bytes = Bytes({}, std::string(511, 'a'));
  // The three bytes of the euro sign start at offset 511, so the first block ends after E2.
  bytes.insert(bytes.end(), {0xE2, 0x82, 0xAC});
  TestStream cut(bytes);
  BomTextReader reader(cut, TextEncoding::Utf8());
  EXPECT_EQ(reader.Text(), std::u16string(511, u'a') + u"\xFFFD");
  reader.GrowAndDecodeText();
  // Growing decodes the whole block afresh, so the earlier replacement gives way to the real
  // character.
  EXPECT_EQ(reader.Text(), std::u16string(511, u'a') + u"\x20AC");
}

TEST(BomTextReaderTest, StreamErrorsPropagate) {
  TestStream unseekable(Bytes({}, "abcdef"), SIZE_MAX, false);
  EXPECT_THROW(BomTextReader(unseekable, TextEncoding::Utf8()), NotSupportedException);

  // More than 512 bytes, so that the block is full and the grow has to read.
  std::vector<uint8_t> bytes(600, 'k');
  TestStream failing(bytes);
  BomTextReader reader(failing, TextEncoding::Utf8());
  failing.failReads = true;
  EXPECT_THROW(reader.GrowAndDecodeText(), IOException);
  // Decoding what the reader holds still works after the failure.
  failing.failReads = false;
  reader.DecodeText();
  // After the failed grow no bytes count as held, so the text is empty instead of the first 512
  // characters.
  EXPECT_EQ(reader.BytesRead(), 0);
  EXPECT_EQ(reader.Text(), u"");
}

}  // namespace
}  // namespace nelto
