#include "model_folder.h"

#include <nettle/sha2.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "decode_config.h"

namespace nelto::recogniser {

namespace {
// The largest Tesseract data file in use is about 11 MB; anything far bigger
// is not one of ours.
constexpr std::uint64_t kMaxModelBytes = 256ull << 20;
constexpr std::uint64_t kMaxSettingsBytes = 1ull << 20;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

FileStamp stampOf(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  FileStamp s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

std::optional<std::string> readFile(const std::string& path, std::uint64_t maxBytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  struct stat st{};
  if (::fstat(::fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string data(static_cast<std::size_t>(st.st_size), '\0');
  if (!data.empty() && std::fread(data.data(), 1, data.size(), f.get()) != data.size()) return std::nullopt;
  // The file grew while we read it: take it as unreadable rather than cut.
  if (std::fgetc(f.get()) != EOF) return std::nullopt;
  return data;
}

std::string sha256Hex(std::string_view data) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::optional<VerifiedModel> loadVerifiedModel(std::string_view folder, std::string_view name) {
  const std::string base(name);
  const auto info = readFile(joinPath(folder, base + "_info"), kMaxSettingsBytes);
  if (!info) return std::nullopt;
  const DecodeConfig fields = DecodeConfig::parse(*info);
  const std::string* version = fields.find("version");
  const std::string* digest = fields.find("sha256");
  if (!version || version->empty() || !digest) return std::nullopt;

  auto model = readFile(joinPath(folder, base + "_model"), kMaxModelBytes);
  auto params = readFile(joinPath(folder, base + "_params"), kMaxSettingsBytes);
  if (!model || !params) return std::nullopt;

  const std::string actual = sha256Hex(*model);
  if (digest->size() != actual.size()) return std::nullopt;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (lowerAscii((*digest)[i]) != actual[i]) return std::nullopt;
  return VerifiedModel{*version, std::move(*model), std::move(*params)};
}

}  // namespace nelto::recogniser
