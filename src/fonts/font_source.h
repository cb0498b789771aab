// Where everything that needs a face by family name asks for it. The chain
// puts the font manager and the fallback table together so that GetFace
// always answers while one font file can be read.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "fonts/font_face.h"
#include "fonts/font_family_tables.h"
#include "fonts/font_manager.h"
#include "fonts/i_font_source.h"

namespace nelto::fonts {

// Safe to share between threads: one chain's manager is used under the
// chain's lock, since a manager's family cache is not synchronised. The
// last-resort family stays a matter of the calling thread, not of the chain.
class FontSourceChain final : public IFontSource {
 public:
  FontSourceChain();
  // Over a manager of its own sources (tests, sources without fonts).
  explicit FontSourceChain(std::unique_ptr<FontManager> manager);

  std::shared_ptr<FontFace> FindFace(std::u16string_view familyName, int32_t style) override;
  std::shared_ptr<FontFace> GetFace(std::u16string_view familyName, int32_t style) override;
  FontFamilyLists& Families() override { return families_; }

  static FontSourceChain& Default();
  static constexpr std::u16string_view kDefaultFamily = u"Times New Roman";

 private:
  std::shared_ptr<FontFace> FindLocked(std::u16string_view familyName, int32_t style);
  std::shared_ptr<FontFace> FallbackLocked(std::u16string_view familyName, int32_t style);

  std::mutex lock_;
  std::unique_ptr<FontManager> manager_;
  FontFamilyLists families_;
  FontFallbackTable fallbacks_;
};

}  // namespace nelto::fonts
