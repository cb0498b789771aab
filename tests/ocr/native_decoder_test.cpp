#include "ocr/native_decoder.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

TEST(NativeDecoderTest, LibraryPathJoinsTheFolder) {
  EXPECT_EQ(NativeDecoder::LibraryPath(u"/opt/ocr/lib"), u"/opt/ocr/lib/libnelto_ocrsystem.so");
  EXPECT_EQ(NativeDecoder::LibraryPath(u"/opt/ocr/lib/"), u"/opt/ocr/lib/libnelto_ocrsystem.so");
  EXPECT_EQ(NativeDecoder::LibraryPath(u""), u"libnelto_ocrsystem.so");
}

TEST(NativeDecoderTest, AMissingLibraryIsReportedAtTheCallWithTheLoaderText) {
  const NativeLibraryLinux library(u"/nonexistent/folder/libnelto_ocrsystem.so");  // no failure yet
  try {
    library.Call(u"config", u"Temp/x.tmp", u"x");
    FAIL() << "the call went through";
  } catch (const DllNotFoundException& failure) {
    EXPECT_STREQ(failure.what(), "无法找到 OcrDecode 函数。");
    EXPECT_NE(testing::InnerMessage(failure).find("/nonexistent/folder/libnelto_ocrsystem.so"), std::string::npos)
        << testing::InnerMessage(failure);
  }
  EXPECT_THROW(NativeDecoder::Decode(u"c", u"p", u"s", std::u16string(u"/nonexistent/folder")), DllNotFoundException);
}

TEST(NativeDecoderTest, ALibraryWithoutOcrDecodeIsAnArgumentError) {
  // zlib is loaded by the library itself, so it is always there.
  EXPECT_THROW(NativeLibraryLinux(u"libz.so.1"), ArgumentException);
}

TEST(NativeDecoderTest, AnAbsentFolderIsAnArgumentError) {
  EXPECT_THROW(NativeDecoder::Decode(u"c", u"p", u"s", std::nullopt), ArgumentNullException);
}

}  // namespace
}  // namespace nelto::ocr
