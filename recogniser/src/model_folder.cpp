#include "model_folder.h"

#include <nettle/sha2.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "decode_config.h"

namespace nelto::recogniser {

namespace {
// The largest Tesseract data file in use is about 11 MB; anything far bigger
// is not one of ours.
constexpr std::uint64_t kMaxModelBytes = 256ull << 20;
constexpr std::uint64_t kMaxSettingsBytes = 1ull << 20;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

FileStamp stampFrom(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// The digests worked out in this process, by model path, with the state of
// the file they were worked out from.
class DigestCache {
 public:
  std::optional<std::string> find(const std::string& path, const FileStamp& stamp) {
    std::lock_guard guard(mutex_);
    const auto it = digests_.find(path);
    if (it == digests_.end() || !(it->second.first == stamp)) return std::nullopt;
    return it->second.second;
  }
  void remember(const std::string& path, const FileStamp& stamp, std::string digest) {
    std::lock_guard guard(mutex_);
    digests_[path] = {stamp, std::move(digest)};
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::pair<FileStamp, std::string>> digests_;
};

DigestCache& processDigests() {
  static DigestCache cache;
  return cache;
}

bool sameDigest(const std::string& expected, const std::string& actual) {
  if (expected.size() != actual.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (lowerAscii(expected[i]) != actual[i]) return false;
  return true;
}

}  // namespace

FileStamp stampOf(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  return stampFrom(st);
}

std::optional<std::string> readFile(const std::string& path, std::uint64_t maxBytes, FileStamp* stamp) {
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
  if (stamp) *stamp = stampFrom(st);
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

std::optional<VerifiedModel> loadVerifiedModel(std::string_view folder, std::string_view name, bool withModel) {
  const std::string base(name);
  const auto info = readFile(joinPath(folder, base + "_info"), kMaxSettingsBytes);
  if (!info) return std::nullopt;
  const DecodeConfig fields = DecodeConfig::parse(*info);
  const std::string* version = fields.find("version");
  const std::string* digest = fields.find("sha256");
  if (!version || version->empty() || !digest) return std::nullopt;

  auto params = readFile(joinPath(folder, base + "_params"), kMaxSettingsBytes);
  if (!params) return std::nullopt;
  const std::string modelPath = joinPath(folder, base + "_model");
  DigestCache& digests = processDigests();
  if (!withModel) {
    const FileStamp stamp = stampOf(modelPath);
    if (const auto known = digests.find(modelPath, stamp); stamp.exists && known)
      return sameDigest(*digest, *known) ? std::optional(VerifiedModel{*version, {}, std::move(*params)})
                                         : std::nullopt;
  }
  FileStamp stamp;
  auto model = readFile(modelPath, kMaxModelBytes, &stamp);
  if (!model) return std::nullopt;
  std::optional<std::string> actual = digests.find(modelPath, stamp);
  if (!actual) {
    actual = sha256Hex(*model);
    digests.remember(modelPath, stamp, *actual);
  }
  if (!sameDigest(*digest, *actual)) return std::nullopt;
  return VerifiedModel{*version, withModel ? std::move(*model) : std::string(), std::move(*params)};
}

}  // namespace nelto::recogniser
