/*
 * Wraps libzip to read entries out of an archive held in memory. Entries are addressed by index,
 * which Find obtains from a name, and both Read and CopyTo go through OpenEntry, where the
 * declared size is checked before any data is decompressed. Both then hold the data to that size
 * and read to the end, so that libzip verifies the checksum. libzip failures become IOExceptions,
 * except that a name not found is a FileNotFoundException.
 */
#include "ocr/zip_archive.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

#include "foundation/exception.h"
#include "foundation/file_descriptor_io.h"
#include "foundation/unique_handle.h"

namespace nelto::ocr {

namespace {

using EntryFile = UniqueHandle<zip_file_t, zip_fclose>;

constexpr size_t kChunk = 64 * 1024;

std::atomic<ZipArchive::CopyObserver> copyObserver{nullptr};
// Counts across all archives and threads of the process and is never reset.
std::atomic<uint64_t> copiedBytes{0};

}  // namespace

ZipArchive::ZipArchive(std::span<const uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays the caller's.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open hands the source to the archive; after a failed one it is still ours to
    // free.
    if (!archive_) zip_source_free(source);
  }
  if (!archive_) {
    // Copied before zip_error_fini, which may release the message text.
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw IOException("The data is not a zip archive: " + text);
  }
  zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
  // Closes without writing anything back.
  if (archive_) zip_discard(archive_);
}

void ZipArchive::Fail(const std::string& what) const {
  throw IOException(what + ": " + zip_strerror(archive_));
}

void ZipArchive::SetPassword(const std::string& password) {
  if (zip_set_default_password(archive_, password.c_str()) != 0) Fail("The archive password cannot be set");
}

uint64_t ZipArchive::EntryCount() const {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  return count < 0 ? 0 : static_cast<uint64_t>(count);
}

ZipArchive::EntryRecord ZipArchive::Record(uint64_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_CRC))
    Fail("An archive entry cannot be read");
  return {stat.size, stat.crc};
}

uint32_t ZipArchive::Crc32(uint32_t crc, std::span<const uint8_t> bytes) {
  // zlib's crc32 takes at most a uInt at a time.
  uLong value = crc;
  // Where uInt has 32 bits, a 5 GiB span takes two rounds, of 4294967295 and 1073741825 bytes. An
  // empty span skips the loop and returns crc unchanged, whereas zlib given a null pointer would
  // return its starting value.
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());
    value = ::crc32(value, bytes.data(), static_cast<uInt>(n));
    bytes = bytes.subspan(n);
  }
  return static_cast<uint32_t>(value);
}

void ZipArchive::ObserveCopiesForTesting(CopyObserver observer) { copyObserver.store(observer); }

std::string ZipArchive::EntryName(uint64_t index) const {
  // Raw bytes: a name is compared and checked as stored, never re-encoded.
  const char* name = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
  if (!name) Fail("An archive entry has no readable name");
  return name;
}

uint64_t ZipArchive::Find(const std::string& name) const {
  // Without a no-case flag the match is case-sensitive: "Data.xml" is not found as "data.xml".
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) throw FileNotFoundException("The archive has no entry \"" + name + "\".");
  return static_cast<uint64_t>(index);
}

zip_file_t* ZipArchive::OpenEntry(uint64_t index, uint64_t limit, uint64_t& size) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    Fail("An archive entry cannot be read");
  // Both bounds are inclusive. Checking here, before Read allocates its buffer, keeps a forged
  // size from causing a huge allocation.
  if (stat.size > kMaxEntrySize || stat.size > limit) throw IOException("An archive entry is too large.");
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) Fail("An archive entry cannot be opened");
  size = stat.size;
  return file;
}

std::vector<uint8_t> ZipArchive::Read(uint64_t index, uint64_t limit) const {
  uint64_t size = 0;
  EntryFile file(OpenEntry(index, limit, size));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t done = 0;
  // zip_fread may return fewer bytes than asked for, so the loop continues from done. An entry of
  // size 0 skips it and goes straight to the end check.
  while (done < bytes.size()) {
    const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) throw IOException(std::string("An archive entry cannot be read: ") + zip_file_strerror(file.get()));
    if (n == 0) throw IOException("An archive entry ends before its declared size.");
    done += static_cast<size_t>(n);
  }
  // Reading on to the end lets libzip compare the CRC-32.
  uint8_t probe;
  // Only 0 means a proper end: 1 means there is more data than declared, and a negative value is
  // an error such as a checksum mismatch.
  if (zip_fread(file.get(), &probe, 1) != 0)
    throw IOException(std::string("An archive entry is damaged: ") + zip_file_strerror(file.get()));
  return bytes;
}

// Holds one chunk in memory at a time. Pieces are written before the checksum is known, so after a
// failure the file may hold partial or damaged data and the caller must discard it.
void ZipArchive::CopyTo(uint64_t index, int fd, const std::string& path) const {
  uint64_t size = 0;
  EntryFile file(OpenEntry(index, kMaxEntrySize, size));
  std::vector<uint8_t> chunk(kChunk);
  uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
    if (n < 0) throw IOException(std::string("An archive entry cannot be read: ") + zip_file_strerror(file.get()));
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    // Checked before the write, so the file never receives more than the declared size.
    if (total > size) throw IOException("An archive entry is longer than its declared size.");
    WriteFully(fd, chunk.data(), static_cast<size_t>(n), path);
    // fetch_add returns the count before the addition, so n is added again: first pieces of 65536
    // and 100 bytes report 65536 and 65636.
    const uint64_t written = copiedBytes.fetch_add(static_cast<uint64_t>(n)) + static_cast<uint64_t>(n);
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // replaces it.
    if (CopyObserver observer = copyObserver.load()) observer(written);
  }
  if (total != size) throw IOException("An archive entry ends before its declared size.");
}

}  // namespace nelto::ocr
