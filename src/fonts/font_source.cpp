/*
 * Combines a font manager with a fallback table behind one lock. FindFace returns null when
 * neither knows the name, while GetFace goes on to the default family, then to the manager's first
 * face, and throws only after that. The methods ending in Locked expect lock_ to be held already;
 * the mutex is not recursive, so they must not call the public lookups.
 */
#include "fonts/font_source.h"

#include "foundation/exception.h"

namespace nelto::fonts {

FontSourceChain::FontSourceChain() : FontSourceChain(std::make_unique<FontManager>()) {}

FontSourceChain::FontSourceChain(std::unique_ptr<FontManager> manager)
    : manager_(std::move(manager)), families_(*this) {}

FontSourceChain& FontSourceChain::Default() {
  // Never deleted, so the chain stays usable during static destruction.
  static FontSourceChain* chain = new FontSourceChain();
  return *chain;
}

std::shared_ptr<FontFace> FontSourceChain::FallbackLocked(std::u16string_view familyName, int32_t style) {
  if (familyName.empty()) return nullptr;
  if (auto face = manager_->FindFace(familyName, style)) return face;
  return fallbacks_.FindFace(familyName, style, *manager_);
}

std::shared_ptr<FontFace> FontSourceChain::FindLocked(std::u16string_view familyName, int32_t style) {
  if (familyName.empty()) return nullptr;
  if (auto face = manager_->FindFace(familyName, style)) return face;
  return FallbackLocked(familyName, style);
}

std::shared_ptr<FontFace> FontSourceChain::FindFace(std::u16string_view familyName, int32_t style) {
  std::lock_guard<std::mutex> guard(lock_);
  return FindLocked(familyName, style);
}

std::shared_ptr<FontFace> FontSourceChain::GetFace(std::u16string_view familyName, int32_t style) {
  std::lock_guard<std::mutex> guard(lock_);
  if (auto face = FindLocked(familyName, style)) return face;
  if (auto face = FallbackLocked(kDefaultFamily, style)) return face;
  if (auto face = manager_->GetFirstFace()) return face;
  throw InvalidOperationException("Cannot find any fonts in specified font sources.");
}

}  // namespace nelto::fonts
