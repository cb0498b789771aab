#include "metafile/playback/metafile_record_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace nelto::metafile {
namespace {

// Upper case without the format's prefix or underscores: the form in which
// libuemf's names and ours can be compared.
std::string Folded(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  std::string out;
  for (char c : name) {
    if (c != '_') out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return out;
}

std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(MetafileRecordNames, EdgeCases) {
  EXPECT_EQ(MetafileRecordNames::EmfName(0), u"None");
  EXPECT_EQ(MetafileRecordNames::EmfName(69), u"EmfReserved_069");
  EXPECT_EQ(MetafileRecordNames::EmfName(122), u"EmfCreateColorSpaceW");
  EXPECT_EQ(MetafileRecordNames::EmfName(123), u"");
  EXPECT_EQ(MetafileRecordNames::EmfName(-1), u"");
  EXPECT_EQ(MetafileRecordNames::EmfPlusName(0x4000), u"");
  EXPECT_EQ(MetafileRecordNames::EmfPlusName(0x4001), u"EmfPlusHeader");
  EXPECT_EQ(MetafileRecordNames::EmfPlusName(0x403A), u"EmfPlusSetTSClip");
  EXPECT_EQ(MetafileRecordNames::EmfPlusName(0x403B), u"");
  EXPECT_EQ(MetafileRecordNames::WmfName(0), u"None");
  EXPECT_EQ(MetafileRecordNames::WmfName(0x001E), u"WmfSaveDC");
  EXPECT_EQ(MetafileRecordNames::WmfName(0x0149), u"WmfSETLAYOUT");
  EXPECT_EQ(MetafileRecordNames::WmfName(0x06FF), u"WmfCreateRegion");
  EXPECT_EQ(MetafileRecordNames::WmfName(0x0817), u"WmfArc");
  EXPECT_EQ(MetafileRecordNames::WmfName(0x0001), u"");
  EXPECT_EQ(MetafileRecordNames::RasterOpName(0x00AA0029), u"D");
  EXPECT_EQ(MetafileRecordNames::RasterOpName(0x00CC0020), u"SrcCopy");
  EXPECT_EQ(MetafileRecordNames::RasterOpName(static_cast<int32_t>(0x80000000)), u"NoMirrorBitmap");
  EXPECT_EQ(MetafileRecordNames::RasterOpName(0x00CC0021), u"13369377");
}

// libuemf names every EMF record type; ours must be the same records.
TEST(MetafileRecordNames, EmfNamesAgreeWithLibuemf) {
  for (int type = 1; type <= 122; ++type) {
    const std::string ours = Folded(Ascii(MetafileRecordNames::EmfName(type)), "Emf");
    const std::string theirs = Folded(U_emr_names(static_cast<unsigned>(type)), "U_EMR_");
    // Where libuemf labels a type its own way: the reserved types, the
    // comment, the wide-only font record, and StartDoc, which it leaves undefined.
    if (type == 69 || type == 117 || type == 70 || type == 82 || type == 107) continue;
    EXPECT_EQ(ours, theirs) << type;
  }
}

// libuemf names WMF records by the low byte of the function word.
TEST(MetafileRecordNames, WmfNamesAgreeWithLibuemf) {
  int named = 0;
  for (int function = 1; function <= 0xFFFF; ++function) {
    const std::string ours = Ascii(MetafileRecordNames::WmfName(function));
    if (ours.empty()) continue;
    ++named;
    if (function == 0x0149) continue;  // SetLayout, which libuemf labels by number only
    EXPECT_EQ(Folded(ours, "Wmf"), Folded(U_wmr_names(function & 0xFF), "U_WMR_")) << std::hex << function;
  }
  EXPECT_EQ(named, 69);
}

}  // namespace
}  // namespace nelto::metafile
