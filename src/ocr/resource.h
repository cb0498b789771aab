// The resources of a resource package: nested collections, zip archives and
// plain byte streams, each with its name and an in-memory copy of its bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/exception.h"
#include "foundation/stream.h"

namespace nelto::ocr {

enum class ResourceType : int32_t { ResourceCollection = 0, ZipStream = 1, BinaryStream = 2 };

class Resource {
 public:
  virtual ~Resource() = default;
  virtual const std::u16string& Name() const = 0;
  // Positioned at 0 when the resource is made.
  virtual const std::shared_ptr<Stream>& GetStream() const = 0;
  virtual ResourceType Type() const = 0;
};

class ResourceException : public Exception {
 public:
  ResourceException(std::string message, std::exception_ptr inner) : Exception(std::move(message), std::move(inner)) {}
};

class BinaryStreamResource final : public Resource {
 public:
  BinaryStreamResource(std::u16string name, std::shared_ptr<Stream> stream)
      : name_(std::move(name)), stream_(std::move(stream)) {}

  const std::u16string& Name() const override { return name_; }
  const std::shared_ptr<Stream>& GetStream() const override { return stream_; }
  ResourceType Type() const override { return ResourceType::BinaryStream; }

 private:
  std::u16string name_;
  std::shared_ptr<Stream> stream_;
};

}  // namespace nelto::ocr
