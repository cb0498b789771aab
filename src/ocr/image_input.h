// The bytes of one input image, and their temporary PNG form for the recogniser.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/stream.h"

namespace nelto::ocr {

class ImageInput {
 public:
  // Format codes of the image input (not the image loader's codes), as the
  // format table's scan-input column gives them; only kTiff decodes apart.
  static constexpr int32_t kTiff = 0, kBmp = 1, kPng = 2, kJpeg = 3, kGif = 4;

  // The largest input read, in bytes (the build setting NELTO_MAX_INPUT_BYTES).
  static constexpr uint64_t kMaxInputBytes = NELTO_MAX_INPUT_BYTES;

  // Reads the whole file; the extension gives the format code. An unsupported
  // extension fails with "File format should be supported (...)." before the
  // file is touched. Directories, devices and sockets are refused, and so is a
  // file larger than kMaxInputBytes (before reading it) or a FIFO that gives
  // more: each with an IOException.
  explicit ImageInput(const std::u16string& fileName);
  // Reads the whole stream (from 0 when it can seek, leaving its position as it
  // was); the stream stays the caller's. The code is stored without a range test.
  // A seekable stream longer than kMaxInputBytes is refused before reading, any
  // other once it has given more: an IOException.
  ImageInput(Stream& stream, int32_t formatCode);
  ~ImageInput();

  ImageInput(const ImageInput&) = delete;
  ImageInput& operator=(const ImageInput&) = delete;

  // The format code from a file name's extension (the format table's scan
  // input), or nullopt when unsupported.
  static std::optional<int32_t> FormatFromFileName(std::u16string_view fileName);
  // The whole content, at most kMaxInputBytes (else an IOException).
  static std::vector<uint8_t> ReadAll(Stream& stream);

  // Decodes, pads and writes the picture as Temp/<guid>.tmp; returns that
  // relative path (an unpadded grey PNG, JPEG or TIFF page is written without
  // a bitmap between, the same rows). Failures raise "Error decoding image:" +
  // their message.
  std::u16string SaveToTempFile();
  // Deletes the last temporary file unless logging is on; may be repeated.
  void Dispose();

  int32_t FormatCode() const { return formatCode_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  const std::optional<std::u16string>& TempFilePath() const { return tempFilePath_; }
  int32_t Padding() const { return padding_; }
  void SetPadding(int32_t padding) { padding_ = padding; }
  bool LogEnabled() const { return log_; }
  void SetLogEnabled(bool log) { log_ = log; }
  bool IsDisposed() const { return disposed_; }

 private:
  // name: the file read, or empty for a host's stream; used in the message.
  static std::vector<uint8_t> ReadAll(Stream& stream, const std::string& name);
  [[noreturn]] static void ThrowTooLarge(const std::string& name);
  static void WriteNewFile(const std::u16string& path, const std::vector<uint8_t>& bytes);

  std::optional<std::u16string> tempFilePath_;
  std::vector<uint8_t> data_;
  int32_t padding_ = 0;
  int32_t formatCode_ = 0;
  bool log_ = false;
  bool disposed_ = false;
};

}  // namespace nelto::ocr
