// Memory, file and null streams through their exports.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "values_test_support.h"

namespace nelto_test {
namespace {

namespace fs = std::filesystem;

// Drives the stream exports through handles to memory, file and null streams. A call gets a
// freshly cleared slot, and its failure has to be read before the next slot() releases the text.
// Content reads a stream back through the library while ReadFile looks at the disk, which lets the
// file tests tell buffered bytes from written ones. A stream's position carries over from call to
// call, so many expectations depend on the steps just before them. Files live in dir_, a directory
// made for the running test.
std::wstring Wide(const fs::path& p) {
  const std::string s = p.string();
  return std::wstring(s.begin(), s.end());
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

class StreamTest : public ValuesTest {
 protected:
  // The process id and the test name together keep concurrent runs and different tests from
  // sharing files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nelto_stream_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // The base class releases the library's handles first; the directory goes afterwards.
  void TearDown() override {
    ValuesTest::TearDown();
    fs::remove_all(dir_);
  }

  // Makes a fixed-length stream. The size is passed separately, so zero bytes inside s are kept.
  NeltoHandle Bytes(const std::string& s) {
    return Stream_CreateByBytes(s.data(), static_cast<int32_t>(s.size()), slot());
  }
  // Returns the whole content wherever the position stands, and frees the block once it is copied.
  // A memory stream is left at position 0, so a test that goes on writing must set the position
  // again.
  std::string Content(NeltoHandle stream) {
    IntPtrArray a = Stream_ToArray(stream, slot());
    EXPECT_FALSE(slot.Failed()) << slot.Text();
    auto bytes = BlockBytes(a);
    Nelto_FreeHGlobal(reinterpret_cast<void*>(a.data[0]));
    return std::string(bytes.begin(), bytes.end());
  }

  fs::path dir_;
};

TEST_F(StreamTest, GrowingStreamWriteReadSeekAndSetLength) {
  NeltoHandle s = Stream_Create(slot());
  // Just the low byte of the value is stored: 0x1FF goes in as 0xFF.
  for (int v : {1, 2, 0x1FF}) Stream_WriteByte(s, v, slot());
  EXPECT_EQ(Stream_get_Length(s, slot()), 3);
  EXPECT_EQ(Stream_get_Position(s, slot()), 3);
  // Reading at the end is not an error: it gives -1 and leaves the slot empty.
  EXPECT_EQ(Stream_ReadByte(s, slot()), -1);
  EXPECT_FALSE(slot.Failed());
  // Origin 2 counts from the end, 3 - 1 = 2. Reading there moves the position to 3, and origin 1
  // counts from it: 3 - 3 = 0.
  EXPECT_EQ(Stream_Seek(s, -1, 2, slot()), 2);
  EXPECT_EQ(Stream_ReadByte(s, slot()), 0xFF);
  EXPECT_EQ(Stream_Seek(s, -3, 1, slot()), 0);
  EXPECT_EQ(Stream_ReadByte(s, slot()), 1);

  // Writing past the end fills the gap with zeros.
  Stream_set_Position(s, 5, slot());
  Stream_WriteByte(s, 7, slot());
  // Offsets 3 and 4 are the gap, and the length becomes 6. The explicit 6 is needed because a
  // plain literal would stop at its first zero byte.
  EXPECT_EQ(Content(s), std::string("\x01\x02\xFF\x00\x00\x07", 6));
  EXPECT_EQ(Stream_get_Position(s, slot()), 0);

  Stream_set_Position(s, 6, slot());
  // Shortening pulls a position beyond the new end back to it, from 6 to 2. Growing to 4 must then
  // show zeros, not the 0xFF that stood at offset 2 before.
  Stream_SetLength(s, 2, slot());
  EXPECT_EQ(Stream_get_Position(s, slot()), 2);
  Stream_SetLength(s, 4, slot());
  EXPECT_EQ(Content(s), std::string("\x01\x02\x00\x00", 4));

  // The length is 4 here, so -5 from the end would land at -1. Origins run from 0 to 2, which
  // makes 3 the first invalid one. A refused seek returns 0.
  struct Failure {
    int64_t offset;
    int32_t origin;
    const char* message;
  } failures[] = {{-1, 0, "IO_SeekBeforeBegin"}, {0, 3, "Argument_InvalidSeekOrigin"}, {-5, 2, "IO_SeekBeforeBegin"}};
  for (const Failure& f : failures) {
    EXPECT_EQ(Stream_Seek(s, f.offset, f.origin, slot()), 0);
    EXPECT_EQ(slot.Message(), f.message);
  }
  Stream_set_Position(s, -1, slot());
  // rfind with start 0 tests for a prefix, so whatever follows the key is left open.
  EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_NeedNonNegNum", 0), 0u) << slot.Text();
}

TEST_F(StreamTest, FixedStreamCannotGrowPastItsLength) {
  NeltoHandle fixed = Bytes("abc");
  // Standing exactly at the end is allowed; it is the write of a fourth byte that fails.
  Stream_set_Position(fixed, 3, slot());
  Stream_WriteByte(fixed, 'd', slot());
  EXPECT_EQ(slot.Message(), "NotSupported_MemStreamNotExpandable");
  Stream_SetLength(fixed, 4, slot());
  EXPECT_EQ(slot.Message(), "NotSupported_MemStreamNotExpandable");
  // After shrinking it may grow back up to the length it was made with.
  Stream_SetLength(fixed, 1, slot());
  Stream_SetLength(fixed, 3, slot());
  EXPECT_FALSE(slot.Failed());
  // The bytes cut off by the shrink do not come back: "bc" is now two zeros.
  EXPECT_EQ(Content(fixed), std::string("a\0\0", 3));

  // The same content in a growing stream takes the fourth byte.
  NeltoHandle growing = Stream_Create(slot());
  for (char c : std::string("abc")) Stream_WriteByte(growing, c, slot());
  Stream_WriteByte(growing, 'd', slot());
  EXPECT_EQ(Stream_get_Length(growing, slot()), 4);

  NeltoHandle empty = Stream_CreateByBytes("", 0, slot());
  EXPECT_NE(empty, 0);
  EXPECT_EQ(Stream_get_Length(empty, slot()), 0);
}

// Save and ToArray differ on an empty stream: Save gives an all-zero record, as it does for handle
// 0, while ToArray gives count 0 with a real block.
TEST_F(StreamTest, SaveAndToArray) {
  EXPECT_TRUE(AllZero(Stream_Save(0, slot())));
  EXPECT_FALSE(slot.Failed());
  IntPtrArray empty = Stream_Save(Stream_Create(slot()), slot());
  EXPECT_TRUE(AllZero(empty));
  IntPtrArray emptyArray = Stream_ToArray(Stream_Create(slot()), slot());
  EXPECT_EQ(emptyArray.count, 0);
  const intptr_t emptyBlock = emptyArray.data[0];  // the record is packed: read the slot by value
  EXPECT_NE(emptyBlock, 0);

  NeltoHandle s = Bytes("hello");
  // Save ignores the position and takes all five bytes, then leaves the position at the end.
  // ToArray also takes everything but leaves it at 0.
  Stream_set_Position(s, 2, slot());
  IntPtrArray saved = Stream_Save(s, slot());
  EXPECT_EQ(saved.count, 5);
  auto bytes = BlockBytes(saved);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
  EXPECT_EQ(Stream_get_Position(s, slot()), 5);
  EXPECT_EQ(Content(s), "hello");
  EXPECT_EQ(Stream_get_Position(s, slot()), 0);
}

TEST_F(StreamTest, CopyToAnotherStreamFromThePosition) {
  NeltoHandle source = Bytes("0123456789");
  NeltoHandle target = Stream_Create(slot());
  Stream_WriteByte(target, '>', slot());
  // Six bytes, from offset 4 on, land after the '>' and make the target 7 long.
  Stream_set_Position(source, 4, slot());
  Stream_CopyTo(source, target, slot());
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_EQ(Content(target), ">456789");
  Stream_set_Position(source, 0, slot());
  // Content has rewound the target, so without this line the second copy would overwrite it from
  // the start. The 3 does not limit the amount: all ten bytes arrive.
  Stream_set_Position(target, 7, slot());
  Stream_CopyToDB(source, target, 3, slot());
  EXPECT_EQ(Content(target), ">4567890123456789");

  Stream_CopyToDB(source, target, 0, slot());
  EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_NeedPosNum", 0), 0u);
  Stream_CopyTo(source, 0, slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, destination");
  Stream_CopyTo(source, Int32_Create(slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  // A closed target is noticed before anything is read, which is why the source still stands at 0
  // afterwards.
  Stream_Close(target, slot());
  Stream_set_Position(source, 0, slot());
  Stream_CopyTo(source, target, slot());
  EXPECT_EQ(slot.Message(), "ObjectDisposed_StreamClosed");
  EXPECT_EQ(Stream_get_Position(source, slot()), 0);
}

TEST_F(StreamTest, AsynchronousFormsFinishBeforeReturning) {
  NeltoHandle source = Bytes("abc");
  NeltoHandle target = Stream_Create(slot());
  // The content is checked right after the call, with no wait on the returned task.
  EXPECT_NE(Stream_CopyToAsyncD(source, target, slot()), 0);
  EXPECT_EQ(Content(target), "abc");
  Stream_set_Position(source, 0, slot());
  EXPECT_NE(Stream_CopyToAsync(source, target, 1, 0, slot()), 0);
  EXPECT_EQ(Stream_get_Length(target, slot()), 3);  // written at the target's position 0
  // A bad size fails the call itself: no task comes back and the slot is set, unlike the failed
  // copy below.
  EXPECT_EQ(Stream_CopyToAsyncDB(source, target, 0, slot()), 0);
  EXPECT_TRUE(slot.Failed());
  // A failure of the copy itself stays in the task.
  NeltoHandle full = Bytes("x");
  Stream_set_Position(source, 0, slot());
  // Three bytes cannot fit into a fixed stream of one, yet the call returns a task and the slot
  // stays empty.
  EXPECT_NE(Stream_CopyToAsyncD(source, full, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_NE(Stream_FlushAsync(source, slot()), 0);
  EXPECT_NE(Stream_FlushAsyncC(source, 0, slot()), 0);
  Stream_FlushAsyncC(source, Int32_Create(slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(StreamTest, CloseAndTimeouts) {
  NeltoHandle s = Stream_Create(slot());
  EXPECT_EQ(Stream_get_CanTimeout(s, slot()), 0);
  Stream_get_ReadTimeout(s, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_TimeoutsNotSupported");
  Stream_set_WriteTimeout(s, 5, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_TimeoutsNotSupported");

  EXPECT_EQ(Stream_get_CanRead(s, slot()), 1);
  // Closing and then disposing is accepted without an error. Afterwards the Can queries answer 0,
  // while Length and ReadByte fail.
  Stream_Close(s, slot());
  Stream_Dispose(s, slot());
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Stream_get_CanRead(s, slot()), 0);
  EXPECT_EQ(Stream_get_CanWrite(s, slot()), 0);
  EXPECT_EQ(Stream_get_CanSeek(s, slot()), 0);
  Stream_get_Length(s, slot());
  EXPECT_EQ(slot.Message(), "ObjectDisposed_StreamClosed");
  Stream_ReadByte(s, slot());
  EXPECT_EQ(slot.Message(), "ObjectDisposed_StreamClosed");
  // Releasing a handle does not close the stream behind another handle.
  NeltoHandle open = Stream_Create(slot());
  Stream_WriteByte(open, 1, slot());
  Nelto_FreeHandle(open);
  // Handle 0 is an error here, although Save accepts it.
  Stream_get_Length(0, slot());
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
}

// A missing result and a result of the wrong sort fail differently: the flush hands back a task
// that did not come from a read.
TEST_F(StreamTest, EndReadHasNoReadToEnd) {
  NeltoHandle s = Stream_Create(slot());
  Stream_EndRead(s, 0, slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, asyncResult");
  Stream_EndRead(s, Stream_FlushAsync(s, slot()), slot());
  EXPECT_EQ(slot.Message().rfind("Arg_WrongAsyncResult", 0), 0u);
}

// The null stream accepts writes and drops them, so its length stays 0 and even a seek to 10
// answers 0. Closing it has no lasting effect: it can still be read from afterwards. The argument
// of Stream_Null may be 0 or a stream; another kind of object fails the cast.
TEST_F(StreamTest, NullStream) {
  NeltoHandle n = Stream_Null(0, slot());
  ASSERT_NE(n, 0);
  EXPECT_EQ(Stream_ReadByte(n, slot()), -1);
  Stream_WriteByte(n, 5, slot());
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Stream_get_Length(n, slot()), 0);
  EXPECT_EQ(Stream_Seek(n, 10, 0, slot()), 0);
  Stream_Close(n, slot());
  EXPECT_EQ(Stream_get_CanRead(Stream_Null(n, slot()), slot()), 1);
  EXPECT_EQ(Stream_Null(Int32_Create(slot()), slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(StreamTest, FileStreamCreatesKeepsAndBuffers) {
  const fs::path file = dir_ / "new.bin";
  NeltoHandle s = Stream_CreateByFile(Wide(file).c_str(), slot());
  ASSERT_NE(s, 0) << slot.Text();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Stream_get_Length(s, slot()), 0);
  for (char c : std::string("data")) Stream_WriteByte(s, c, slot());
  // The length counts the four buffered bytes although the file on disk is still empty.
  EXPECT_EQ(Stream_get_Length(s, slot()), 4);
  EXPECT_EQ(fs::file_size(file), 0u);  // still in the buffer
  Stream_Flush(s, slot());
  EXPECT_EQ(ReadFile(file), "data");
  EXPECT_EQ(Stream_Seek(s, 1, 0, slot()), 1);
  EXPECT_EQ(Stream_ReadByte(s, slot()), 'a');
  Stream_set_Position(s, 10, slot());
  Stream_WriteByte(s, 'z', slot());
  Stream_Close(s, slot());
  // One byte at position 10 makes 11 in all, with six zeros at offsets 4 to 9. Close writes out
  // what is buffered, so no Flush is needed.
  EXPECT_EQ(ReadFile(file), std::string("data\0\0\0\0\0\0z", 11));
  Stream_get_Position(s, slot());
  // Closed file streams report their own key, not the ObjectDisposed_StreamClosed of memory
  // streams.
  EXPECT_EQ(slot.Message(), "ObjectDisposed_FileClosed");
  EXPECT_EQ(Stream_get_CanRead(s, slot()), 0);

  // An existing file keeps its content when opened.
  NeltoHandle again = Stream_CreateByFile(Wide(file).c_str(), slot());
  EXPECT_EQ(Stream_get_Length(again, slot()), 11);
  EXPECT_EQ(Stream_ReadByte(again, slot()), 'd');
  Stream_SetLength(again, 2, slot());
  Stream_Close(again, slot());
  EXPECT_EQ(ReadFile(file), "da");
}

TEST_F(StreamTest, FileStreamLargeWritesAndReadBack) {
  const fs::path file = dir_ / "large.bin";
  std::string payload(10000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  NeltoHandle source = Bytes(payload);
  NeltoHandle s = Stream_CreateByFile(Wide(file).c_str(), slot());
  // 10000 is 30 * 333 + 10, so the copy ends on a partial chunk. The result is checked through the
  // open stream and again on disk after closing.
  Stream_CopyToDB(source, s, 333, slot());
  EXPECT_EQ(Stream_get_Length(s, slot()), 10000);
  EXPECT_EQ(Content(s), payload);
  Stream_Close(s, slot());
  EXPECT_EQ(ReadFile(file), payload);
}

// Covers an empty path, a missing parent directory and a path that is itself a directory. The
// whole message is compared, including the path it quotes, and a null path counts as an empty one.
TEST_F(StreamTest, FileStreamOpenFailures) {
  struct Case {
    std::wstring path;
    std::string prefix;
  } cases[] = {
      {L"", "Argument_EmptyString Arg_ParamName_Name, path"},
      {Wide(dir_ / "missing" / "x.bin"), "IO_PathNotFound_Path, " + (dir_ / "missing" / "x.bin").string()},
      {Wide(dir_), "UnauthorizedAccess_IODenied_Path, " + dir_.string()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stream_CreateByFile(c.path.c_str(), slot()), 0);
    EXPECT_EQ(slot.Message(), c.prefix);
  }
  EXPECT_EQ(Stream_CreateByFile(nullptr, slot()), 0);
  EXPECT_EQ(slot.Message(), "Argument_EmptyString Arg_ParamName_Name, path");
}

TEST_F(StreamTest, AnOpenFileStreamRefusesASecondWriterButNotReaders) {
  const fs::path file = dir_ / "held.bin";
  WriteFile(file, "abc");
  NeltoHandle first = Stream_CreateByFile(Wide(file).c_str(), slot());
  ASSERT_NE(first, 0);
  // The refusal applies even within one process and leaves the content alone. Once the first
  // stream is closed, the file can be opened again.
  EXPECT_EQ(Stream_CreateByFile(Wide(file).c_str(), slot()), 0);
  EXPECT_EQ(slot.Message(), "IO_SharingViolation_File, " + file.string());
  EXPECT_EQ(ReadFile(file), "abc");
  Stream_Close(first, slot());
  NeltoHandle second = Stream_CreateByFile(Wide(file).c_str(), slot());
  EXPECT_NE(second, 0);
  Stream_Close(second, slot());
}

TEST_F(StreamTest, FileStreamDoesNotLeakIntoChildProcesses) {
  const fs::path file = dir_ / "cloexec.bin";
  NeltoHandle s = Stream_CreateByFile(Wide(file).c_str(), slot());
  ASSERT_NE(s, 0);
  bool found = false;
  // Finds the stream's descriptor by resolving the links in /proc/self/fd, which ties the test to
  // Linux. The links hold resolved paths, so dir_ must not contain symbolic links.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec) == file) {
      const int fd = std::stoi(entry.path().filename().string());
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
      found = true;
    }
  }
  // Without this check the test would pass when no descriptor matched.
  EXPECT_TRUE(found);
  Stream_Close(s, slot());
}

TEST_F(StreamTest, SaveToFileReplacesTheWholeContent) {
  const fs::path file = dir_ / "out.bin";
  WriteFile(file, std::string(100, 'x'));
  NeltoHandle s = Bytes("0123456789");
  Stream_set_Position(s, 4, slot());
  Stream_SaveToFile(s, Wide(file).c_str(), slot());
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  // Had the old file not been cut, 90 of its 100 x's would follow. The position of 4 is ignored,
  // and the stream ends at 10.
  EXPECT_EQ(ReadFile(file), "0123456789");
  EXPECT_EQ(Stream_get_Position(s, slot()), 10);

  // With no stream the file is created (or kept) before the call fails.
  const fs::path created = dir_ / "created.bin";
  Stream_SaveToFile(0, Wide(created).c_str(), slot());
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
  EXPECT_TRUE(fs::exists(created));
  // The old content survives, so the file must not be emptied before the stream is known to exist.
  Stream_SaveToFile(0, Wide(file).c_str(), slot());
  EXPECT_EQ(ReadFile(file), "0123456789");
}

TEST_F(StreamTest, CopyToAFileStreamAndStreamFromAFile) {
  const fs::path file = dir_ / "copy.bin";
  NeltoHandle target = Stream_CreateByFile(Wide(file).c_str(), slot());
  Stream_CopyTo(Bytes("payload"), target, slot());
  Stream_Close(target, slot());
  EXPECT_EQ(ReadFile(file), "payload");

  NeltoHandle fromFile = Stream_CreateByFile(Wide(file).c_str(), slot());
  NeltoHandle memory = Stream_Create(slot());
  Stream_CopyTo(fromFile, memory, slot());
  EXPECT_EQ(Content(memory), "payload");
  // The copy left fromFile at its end, yet Save still returns all seven bytes because it starts
  // from the beginning.
  IntPtrArray saved = Stream_Save(fromFile, slot());
  EXPECT_EQ(saved.count, 7);
  Stream_Close(fromFile, slot());
}

}  // namespace
}  // namespace nelto_test
