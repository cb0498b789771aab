// Zip archives made in memory for the package tests: entries with any name,
// optionally encrypted with the traditional PKWARE scheme.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelto::ocr::testing {

class ZipFixture {
 public:
  ZipFixture& Add(const std::string& name, const std::string& content, const char* password = nullptr) {
    entries_.push_back({name, std::vector<uint8_t>(content.begin(), content.end()), password ? password : ""});
    return *this;
  }
  ZipFixture& Add(const std::string& name, const std::vector<uint8_t>& content) {
    entries_.push_back({name, content, ""});
    return *this;
  }

  std::vector<uint8_t> Bytes() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open_from_source");
    zip_source_keep(buffer);
    for (const Entry& e : entries_) {
      void* copy = std::malloc(e.content.size() + 1);
      if (!e.content.empty()) std::memcpy(copy, e.content.data(), e.content.size());
      zip_source_t* source = zip_source_buffer(archive, copy, e.content.size(), 1);
      const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_RAW);
      if (index < 0) throw std::runtime_error("zip_file_add " + e.name);
      if (!e.password.empty() &&
          zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, e.password.c_str()) != 0)
        throw std::runtime_error("zip_file_set_encryption");
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_source_stat(buffer, &stat);
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
  }

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> content;
    std::string password;
  };
  std::vector<Entry> entries_;
};

}  // namespace nelto::ocr::testing
