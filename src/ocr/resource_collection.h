// A resource package: a zip archive whose "data.xml" names the resources it
// holds. Loading copies every resource's bytes into memory, so the package's
// own stream can be closed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ocr/resource.h"

namespace nelto::ocr {

class ResourceCollection final : public Resource {
 public:
  // Every entry of a package, nested ones included, is copied into memory, and
  // several index elements may name the same entry: what one load reads is
  // capped in total, far above the few megabytes of a real model package.
  static constexpr uint64_t kMaxTotalBytes = uint64_t{512} << 20;

  ResourceCollection(std::u16string name, std::shared_ptr<Stream> stream,
                     std::vector<std::shared_ptr<Resource>> resources);

  // Reads a package from a seekable stream, which the collection keeps. Every
  // failure is a ResourceException "Resource file is not correct." around the
  // lower failure.
  static std::shared_ptr<ResourceCollection> Load(std::shared_ptr<Stream> stream);

  // The first resource in index order with exactly that name; an
  // ArgumentException "Can't find resource "<name>"" when there is none.
  std::shared_ptr<Resource> Get(const std::u16string& name) const;

  const std::u16string& Name() const override { return name_; }
  const std::shared_ptr<Stream>& GetStream() const override { return stream_; }
  ResourceType Type() const override { return ResourceType::ResourceCollection; }
  const std::vector<std::shared_ptr<Resource>>& Resources() const { return resources_; }

 private:
  // budget: what the whole load may still read from archives.
  static std::shared_ptr<ResourceCollection> Load(std::shared_ptr<Stream> stream, int depth, uint64_t& budget);

  std::u16string name_;
  std::shared_ptr<Stream> stream_;
  std::vector<std::shared_ptr<Resource>> resources_;
};

}  // namespace nelto::ocr
