#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelto::recogniser {

// What identifies one state of a file on disk, so that a model loaded once per
// thread is loaded again when its file is replaced.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path);

// Reads a whole regular file of at most maxBytes; nothing when it is missing,
// not a regular file, larger, or unreadable. stamp, when given, receives the
// state of the file that was read (from the open descriptor).
std::optional<std::string> readFile(const std::string& path, std::uint64_t maxBytes, FileStamp* stamp = nullptr);

// Lower-case hexadecimal SHA-256.
std::string sha256Hex(std::string_view data);

// One model of a folder: NAME_model, with NAME_info naming a "version" and the
// "sha256" of NAME_model, and NAME_params (settings lines). The model is handed
// out only when its digest matches the one in NAME_info: a model replaced by
// a half-written or foreign file is refused instead of loaded.
//
// Each model file's digest is worked out once per process and file state
// (device, inode, size, modification time): every further engine a process
// loads, on any thread, reuses it until the file is replaced or touched. The
// library's model store already checks each file's size and CRC whenever it
// starts. Without the model's bytes (withModel false), a file whose state is
// known is not even read.
struct VerifiedModel {
  std::string version;
  std::string model;  // empty unless asked for
  std::string params;
};
std::optional<VerifiedModel> loadVerifiedModel(std::string_view folder, std::string_view name, bool withModel = true);

}  // namespace nelto::recogniser
