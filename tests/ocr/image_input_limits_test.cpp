// What a scan refuses to read: inputs that are no file (a directory, a device, a
// socket), a file or FIFO larger than the input limit, a stream longer than it.
// Each refusal is an I/O error while the image input is built, so the scanner
// keeps its previous input and result.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <thread>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/image_input.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = NELTO_TESTDATA_DIR "/page.png";
constexpr uint64_t kCap = ImageInput::kMaxInputBytes;

// Feeds a FIFO from a thread: the bytes of a file, or `zeros` zero bytes. The
// writing end is open before the scan opens the FIFO, which does not wait for
// a writer; opened for reading and writing it never blocks, and the reader
// takes every byte fed, so the feeder's own reading end never holds it up.
class FifoFeeder {
 public:
  FifoFeeder(const fs::path& fifo, std::function<void(int fd)> feed) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    thread_ = std::thread([fd, feed] {
      if (fd < 0) return;
      feed(fd);
      // A FIFO's bytes live only while one of its ends is open: closing before
      // the scan has opened it (a loaded machine) would leave it nothing to
      // read. Wait, for a while at most, until the bytes have been taken.
      for (int waited = 0; waited < 3000; ++waited) {
        int unread = 0;
        if (::ioctl(fd, FIONREAD, &unread) != 0 || unread == 0) break;
        ::usleep(10'000);
      }
      ::close(fd);
    });
  }
  ~FifoFeeder() { thread_.join(); }

  static void Write(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
      const ssize_t n = ::write(fd, p, size);
      if (n <= 0) return;  // the reader has gone (EPIPE): no more to feed
      p += n;
      size -= static_cast<size_t>(n);
    }
  }
  static void WriteZeros(int fd, uint64_t count) {
    const std::vector<uint8_t> chunk(1 << 20);
    while (count > 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(count, chunk.size()));
      Write(fd, chunk.data(), n);
      count -= n;
    }
  }

 private:
  std::thread thread_;
};

// A host stream that says how long it is and must not be read.
class LongStream final : public Stream {
 public:
  explicit LongStream(int64_t length) : length_(length) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return true; }
  int64_t Length() const override { return length_; }
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override { position_ = position; }
  size_t Read(std::span<uint8_t>) override {
    ADD_FAILURE() << "a stream over the limit was read";
    return 0;
  }
  void Write(std::span<const uint8_t>) override { throw NotSupportedException(); }
  int64_t Seek(int64_t, SeekOrigin) override { throw NotSupportedException(); }
  void SetLength(int64_t) override { throw NotSupportedException(); }
  void Close() override {}
  bool IsClosed() const override { return false; }

 private:
  int64_t length_;
  int64_t position_ = 7;
};

class ImageInputLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }

  // The refusal: an IOException naming the cause, with the scanner's input and
  // result as the earlier scan left them.
  template <class Scan>
  void ExpectRefused(const char* label, Scan scan, const char* cause) {
    SCOPED_TRACE(label);
    ImageInput* input = scanner_.CurrentImageInput();
    const auto result = scanner_.Text();
    try {
      scan();
      ADD_FAILURE() << "the input was accepted";
    } catch (const IOException& failure) {
      EXPECT_NE(std::string(failure.what()).find(cause), std::string::npos) << failure.what();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "not an I/O error: " << failure.what();
    }
    EXPECT_EQ(scanner_.CurrentImageInput(), input);
    EXPECT_EQ(scanner_.Text(), result);
  }

  testing::ScratchDirectory scratch_;
  OcrScanner scanner_;
};

TEST_F(ImageInputLimitsTest, InputsThatAreNoFileOrTooLargeAreRefusedAndTheEarlierScanStays) {
  ASSERT_TRUE(scanner_.Scan(u"" NELTO_TESTDATA_DIR "/page.png"));
  ASSERT_EQ(ToUtf8(scanner_.Text()->ToString()), testing::ExpectedPageText());

  const fs::path dir = scratch_.Path();
  fs::create_symlink("/dev/zero", dir / "zero.png");
  fs::create_directory(dir / "folder.png");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (dir / "socket.png").c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  {
    // Sparse: the size is what counts, no byte is read.
    const int fd = ::open((dir / "sparse.png").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kCap + 1)), 0);
    ::close(fd);
  }
  ExpectRefused("/dev/zero behind a link", [&] { scanner_.Scan((dir / "zero.png").u16string()); }, "a device");
  ExpectRefused("a directory", [&] { scanner_.Scan((dir / "folder.png").u16string()); }, "a directory");
  ExpectRefused("a socket", [&] { scanner_.Scan((dir / "socket.png").u16string()); }, "a socket");
  ExpectRefused("a sparse file of limit + 1 bytes", [&] { scanner_.Scan((dir / "sparse.png").u16string()); },
                "larger than");
  {
    FifoFeeder feeder(dir / "fifo.png", [](int fd) { FifoFeeder::WriteZeros(fd, kCap + 1); });
    ExpectRefused("a FIFO fed limit + 1 bytes", [&] { scanner_.Scan((dir / "fifo.png").u16string()); },
                  "larger than");
  }
  LongStream stream(static_cast<int64_t>(kCap) + 1);
  ExpectRefused("a seekable stream of limit + 1 bytes", [&] { scanner_.Scan(stream, ImageInput::kPng); },
                "larger than");
  EXPECT_EQ(stream.Position(), 7) << "the stream is left where it stood";
  ::close(sock);
}

TEST_F(ImageInputLimitsTest, AFifoFedARealPageIsReadToItsEndAndScanned) {
  // A FIFO is read to its end, as any reader would, and the page recognised.
  {
    FifoFeeder feeder(scratch_.Path() / "page.png", [](int fd) {
      const std::vector<uint8_t> png = testing::ReadBytes(kPage);
      FifoFeeder::Write(fd, png.data(), png.size());
    });
    ASSERT_TRUE(scanner_.Scan((scratch_.Path() / "page.png").u16string()));
  }
  EXPECT_EQ(ToUtf8(scanner_.Text()->ToString()), testing::ExpectedPageText());
}

}  // namespace
}  // namespace nelto::ocr
