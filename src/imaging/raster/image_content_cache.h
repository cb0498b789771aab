// Content digests of image bytes for the metafile-image expansion: the MD4
// digest of each byte array, computed once per array object, and the
// expansions stored under the whole digest. A 32-bit key folded from the
// digest would collide by the birthday bound (a 1% chance among 10,000
// distinct images, even odds at 77,000) and draw one picture in another's
// place; the 128 bits do not.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/digest/guid.h"

namespace nelto::imaging {

template <class Expansion>
class ImageContentCache {
 public:
  using Content = std::shared_ptr<const std::vector<uint8_t>>;

  // Keys compare by the array object, not its bytes: two arrays with equal
  // bytes are digested separately (and give equal digests). The array is
  // held, so that its address cannot be reused by another while cached.
  const Guid& GetContentDigest(const Content& content);

  // The expansion stored under the digest: found (null: it expanded to nothing).
  const std::shared_ptr<Expansion>* FindExpansion(const Guid& digest) const {
    const auto it = expansions_.find(digest.bytes);
    return it == expansions_.end() ? nullptr : &it->second;
  }
  void StoreExpansion(const Guid& digest, std::shared_ptr<Expansion> expansion) {
    expansions_[digest.bytes] = std::move(expansion);
  }
  size_t DigestCount() const { return digests_.size(); }
  size_t ExpansionCount() const { return expansions_.size(); }

 private:
  std::unordered_map<const std::vector<uint8_t>*, std::pair<Content, Guid>> digests_;
  std::map<std::array<uint8_t, 16>, std::shared_ptr<Expansion>> expansions_;
};

// The MD4 digest of the bytes; null content fails naming "key".
Guid ComputeContentDigest(const std::vector<uint8_t>* content);

template <class Expansion>
const Guid& ImageContentCache<Expansion>::GetContentDigest(const Content& content) {
  const auto found = digests_.find(content.get());
  if (found != digests_.end()) return found->second.second;
  const Guid digest = ComputeContentDigest(content.get());
  return digests_.emplace(content.get(), std::make_pair(content, digest)).first->second.second;
}

}  // namespace nelto::imaging
