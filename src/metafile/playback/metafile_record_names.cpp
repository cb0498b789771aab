/*
 * Turns record type numbers and raster operation codes into names, from tables fixed at compile
 * time. EMF and EMF+ types are consecutive, so the type less the first one is the index into an
 * array; WMF function words and raster operations have gaps, so Find searches a list of code and
 * name pairs. The three record lookups return views of string literals, with an empty view for an
 * unknown type, while RasterOpName builds a string and falls back to decimal digits.
 */
#include "metafile/playback/metafile_record_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace nelto::metafile::MetafileRecordNames {

namespace {

// By EMF record type.
constexpr std::u16string_view kEmfNames[] = {
    u"None", u"EmfHeader", u"EmfPolyBezier", u"EmfPolygon",
    u"EmfPolyline", u"EmfPolyBezierTo", u"EmfPolylineTo", u"EmfPolyPolyline",
    u"EmfPolyPolygon", u"EmfSetWindowExtEx", u"EmfSetWindowOrgEx", u"EmfSetViewportExtEx",
    u"EmfSetViewportOrgEx", u"EmfSetBrushOrgEx", u"EmfEOF", u"EmfSetPixelV",
    u"EmfSetMapperFlags", u"EmfSetMapMode", u"EmfSetBkMode", u"EmfSetPolyFillMode",
    u"EmfSetROP2", u"EmfSetStretchBltMode", u"EmfSetTextAlign", u"EmfSetColorAdjustment",
    u"EmfSetTextColor", u"EmfSetBkColor", u"EmfOffsetClipRgn", u"EmfMoveToEx",
    u"EmfSetMetaRgn", u"EmfExcludeClipRect", u"EmfIntersectClipRect", u"EmfScaleViewportExtEx",
    u"EmfScaleWindowExtEx", u"EmfSaveDC", u"EmfRestoreDC", u"EmfSetWorldTransform",
    u"EmfModifyWorldTransform", u"EmfSelectObject", u"EmfCreatePen", u"EmfCreateBrushIndirect",
    u"EmfDeleteObject", u"EmfAngleArc", u"EmfEllipse", u"EmfRectangle",
    u"EmfRoundRect", u"EmfArc", u"EmfChord", u"EmfPie",
    u"EmfSelectPalette", u"EmfCreatePalette", u"EmfSetPaletteEntries", u"EmfResizePalette",
    u"EmfRealizePalette", u"EmfExtFloodFill", u"EmfLineTo", u"EmfArcTo",
    u"EmfPolyDraw", u"EmfSetArcDirection", u"EmfSetMiterLimit", u"EmfBeginPath",
    u"EmfEndPath", u"EmfCloseFigure", u"EmfFillPath", u"EmfStrokeAndFillPath",
    u"EmfStrokePath", u"EmfFlattenPath", u"EmfWidenPath", u"EmfSelectClipPath",
    u"EmfAbortPath", u"EmfReserved_069", u"EmfGdiComment", u"EmfFillRgn",
    u"EmfFrameRgn", u"EmfInvertRgn", u"EmfPaintRgn", u"EmfExtSelectClipRgn",
    u"EmfBitBlt", u"EmfStretchBlt", u"EmfMaskBlt", u"EmfPlgBlt",
    u"EmfSetDIBitsToDevice", u"EmfStretchDIBits", u"EmfExtCreateFontIndirect", u"EmfExtTextOutA",
    u"EmfExtTextOutW", u"EmfPolyBezier16", u"EmfPolygon16", u"EmfPolyline16",
    u"EmfPolyBezierTo16", u"EmfPolylineTo16", u"EmfPolyPolyline16", u"EmfPolyPolygon16",
    u"EmfPolyDraw16", u"EmfCreateMonoBrush", u"EmfCreateDIBPatternBrushPt", u"EmfExtCreatePen",
    u"EmfPolyTextOutA", u"EmfPolyTextOutW", u"EmfSetICMMode", u"EmfCreateColorSpace",
    u"EmfSetColorSpace", u"EmfDeleteColorSpace", u"EmfGLSRecord", u"EmfGLSBoundedRecord",
    u"EmfPixelFormat", u"EmfDrawEscape", u"EmfExtEscape", u"EmfStartDoc",
    u"EmfSmallTextOut", u"EmfForceUFIMapping", u"EmfNamedEscape", u"EmfColorCorrectPalette",
    u"EmfSetICMProfileA", u"EmfSetICMProfileW", u"EmfAlphaBlend", u"EmfSetLayout",
    u"EmfTransparentBlt", u"EmfReserved_117", u"EmfGradientFill", u"EmfSetLinkedUFIs",
    u"EmfSetTextJustification", u"EmfColorMatchToTargetW", u"EmfCreateColorSpaceW",
};

// From 0x4001 on.
constexpr int32_t kFirstEmfPlusType = 0x4001;
// The position of a name is its type less 0x4001, so a name left out would shift all that follow.
// EmfPlusClear at index 8 is type 0x4009, and the 58 entries end at 0x4001 + 57 = 0x403A.
constexpr std::u16string_view kEmfPlusNames[] = {
    u"EmfPlusHeader", u"EmfPlusEndOfFile", u"EmfPlusComment", u"EmfPlusGetDC",
    u"EmfPlusMultiFormatStart", u"EmfPlusMultiFormatSection", u"EmfPlusMultiFormatEnd", u"EmfPlusObject",
    u"EmfPlusClear", u"EmfPlusFillRects", u"EmfPlusDrawRects", u"EmfPlusFillPolygon",
    u"EmfPlusDrawLines", u"EmfPlusFillEllipse", u"EmfPlusDrawEllipse", u"EmfPlusFillPie",
    u"EmfPlusDrawPie", u"EmfPlusDrawArc", u"EmfPlusFillRegion", u"EmfPlusFillPath",
    u"EmfPlusDrawPath", u"EmfPlusFillClosedCurve", u"EmfPlusDrawClosedCurve", u"EmfPlusDrawCurve",
    u"EmfPlusDrawBeziers", u"EmfPlusDrawImage", u"EmfPlusDrawImagePoints", u"EmfPlusDrawString",
    u"EmfPlusSetRenderingOrigin", u"EmfPlusSetAntiAliasMode", u"EmfPlusSetTextRenderingHint", u"EmfPlusSetTextContrast",
    u"EmfPlusSetInterpolationMode", u"EmfPlusSetPixelOffsetMode", u"EmfPlusSetCompositingMode", u"EmfPlusSetCompositingQuality",
    u"EmfPlusSave", u"EmfPlusRestore", u"EmfPlusBeginContainer", u"EmfPlusBeginContainerNoParams",
    u"EmfPlusEndContainer", u"EmfPlusSetWorldTransform", u"EmfPlusResetWorldTransform", u"EmfPlusMultiplyWorldTransform",
    u"EmfPlusTranslateWorldTransform", u"EmfPlusScaleWorldTransform", u"EmfPlusRotateWorldTransform", u"EmfPlusSetPageTransform",
    u"EmfPlusResetClip", u"EmfPlusSetClipRect", u"EmfPlusSetClipPath", u"EmfPlusSetClipRegion",
    u"EmfPlusOffsetClip", u"EmfPlusDrawDriverString", u"EmfPlusStrokeFillPath", u"EmfPlusSerializableObject",
    u"EmfPlusSetTSGraphics", u"EmfPlusSetTSClip",
};

// Pairs a code with its name for the tables whose codes are not consecutive. The name must not be
// empty, because Find reports an unknown code by an empty view. It refers to a string literal,
// which lives as long as the program, so copies of the view stay valid.
struct NamedCode {
  uint32_t code;
  std::u16string_view name;
};

// By function word, ascending.
constexpr NamedCode kWmfNames[] = {
    {0x0000, u"None"}, {0x001E, u"WmfSaveDC"}, {0x0035, u"WmfRealizePalette"},
    {0x0037, u"WmfSetPalEntries"}, {0x00F7, u"WmfCreatePalette"}, {0x0102, u"WmfSetBkMode"},
    {0x0103, u"WmfSetMapMode"}, {0x0104, u"WmfSETROP2"}, {0x0105, u"WmfSETRELABS"},
    {0x0106, u"WmfSetPolyFillMode"}, {0x0107, u"WmfSetStretchBltMode"}, {0x0108, u"WmfSetTextCharExtra"},
    {0x0127, u"WmfRestoreDC"}, {0x012A, u"WmfInvertRegion"}, {0x012B, u"WmfPaintRegion"},
    {0x012C, u"WmfSelectClipRegion"}, {0x012D, u"WmfSelectObject"}, {0x012E, u"WmfSetTextAlign"},
    {0x0139, u"WmfResizePalette"}, {0x0142, u"WmfDibCreatePatternBrush"}, {0x0149, u"WmfSETLAYOUT"},
    {0x01F0, u"WmfDeleteObject"}, {0x01F9, u"WmfCreatePatternBrush"}, {0x0201, u"WmfSetBkColor"},
    {0x0209, u"WmfSetTextColor"}, {0x020A, u"WmfSetTextJustification"}, {0x020B, u"WmfSetWindowOrg"},
    {0x020C, u"WmfSetWindowExt"}, {0x020D, u"WmfSetViewportOrg"}, {0x020E, u"WmfSetViewportExt"},
    {0x020F, u"WmfOffsetWindowOrg"}, {0x0211, u"WmfOffsetViewportOrg"}, {0x0213, u"WmfLineTo"},
    {0x0214, u"WmfMoveTo"}, {0x0220, u"WmfOffsetClipRgn"}, {0x0228, u"WmfFillRegion"},
    {0x0231, u"WmfSetMapperFlags"}, {0x0234, u"WmfSelectPalette"}, {0x02FA, u"WmfCreatePenIndirect"},
    {0x02FB, u"WmfCreateFontIndirect"}, {0x02FC, u"WmfCreateBrushIndirect"}, {0x0324, u"WmfPolygon"},
    {0x0325, u"WmfPolyline"}, {0x0410, u"WmfScaleWindowExt"}, {0x0412, u"WmfScaleViewportExt"},
    {0x0415, u"WmfExcludeClipRect"}, {0x0416, u"WmfIntersectClipRect"}, {0x0418, u"WmfEllipse"},
    {0x0419, u"WmfFloodFill"}, {0x041B, u"WmfRectangle"}, {0x041F, u"WmfSetPixel"},
    {0x0429, u"WmfFrameRegion"}, {0x0436, u"WmfAnimatePalette"}, {0x0521, u"WmfTextOut"},
    {0x0538, u"WmfPolyPolygon"}, {0x0548, u"WmfExtFloodFill"}, {0x061C, u"WmfRoundRect"},
    {0x061D, u"WmfPATBLT"}, {0x0626, u"WmfEscape"}, {0x06FF, u"WmfCreateRegion"},
    {0x0817, u"WmfArc"}, {0x081A, u"WmfPie"}, {0x0830, u"WmfChord"},
    {0x0922, u"WmfBITBLT"}, {0x0940, u"WmfDibBitBlt"}, {0x0A32, u"WmfExtTextOut"},
    {0x0B23, u"WmfSTRETCHBLT"}, {0x0B41, u"WmfDibStretchBlt"}, {0x0D33, u"WmfSetDibToDev"},
    {0x0F43, u"WmfStretchDib"},
};

// An entry matches the full 32-bit value only. 0x00CC0020 gives SrcCopy, but the same code with
// 0x40000000 added, 0x40CC0020, matches neither SrcCopy nor CaptureBlt and comes out as
// 1087111200.
constexpr NamedCode kRasterOpNames[] = {
    {0x00000042, u"Blackness"}, {0x001100A6, u"NotSrcErase"}, {0x00330008, u"NotSrcCopy"},
    {0x00440328, u"SrcErase"}, {0x00550009, u"DstInvert"}, {0x005A0049, u"PatInvert"},
    {0x00660046, u"SrcInvert"}, {0x008800C6, u"SrcAnd"}, {0x00AA0029, u"D"},
    {0x00BB0226, u"MergePaint"}, {0x00C000CA, u"MergeCopy"}, {0x00CC0020, u"SrcCopy"},
    {0x00EE0086, u"SrcPaint"}, {0x00F00021, u"PatCopy"}, {0x00FB0A09, u"PatPaint"},
    {0x00FF0062, u"Whiteness"}, {0x40000000, u"CaptureBlt"}, {0x80000000, u"NoMirrorBitmap"},
};

// Goes through the table from the front and stops at the first match, so it does not depend on
// ascending order; a second entry with the same code would never be found.
std::u16string_view Find(const NamedCode* begin, const NamedCode* end, uint32_t code) {
  const NamedCode* it = std::find_if(begin, end, [&](const NamedCode& n) { return n.code == code; });
  return it == end ? std::u16string_view() : it->name;
}

}  // namespace

std::u16string_view EmfName(int32_t type) {
  // Both ends are tested before the array is indexed: 70 gives EmfGdiComment, while -1 and 123
  // give the empty view. The limit comes from the table itself, and the reserved entries 69 and
  // 117 keep the later names in their places.
  if (type < 0 || type >= static_cast<int32_t>(std::size(kEmfNames))) return {};
  return kEmfNames[type];
}

std::u16string_view EmfPlusName(int32_t type) {
  // Widened to 64 bits before subtracting, since a type near INT32_MIN less 0x4001 would overflow
  // int32_t. Type 0x4008 gives index 7, EmfPlusObject; type 0x4000 gives -1 and is refused below.
  const int64_t index = int64_t{type} - kFirstEmfPlusType;
  if (index < 0 || index >= static_cast<int64_t>(std::size(kEmfPlusNames))) return {};
  return kEmfPlusNames[index];
}

std::u16string_view WmfName(int32_t function) {
  // Keeps a negative value from being cast to a large unsigned code. The rest is compared whole,
  // with no bits masked off: 0x0626 gives WmfEscape, 0x10626 nothing.
  if (function < 0) return {};
  return Find(std::begin(kWmfNames), std::end(kWmfNames), static_cast<uint32_t>(function));
}

std::u16string RasterOpName(int32_t operation) {
  // Negative codes are not refused as in WmfName: the cast keeps the bits, so INT32_MIN becomes
  // 0x80000000 and finds NoMirrorBitmap.
  const std::u16string_view name =
      Find(std::begin(kRasterOpNames), std::end(kRasterOpNames), static_cast<uint32_t>(operation));
  if (!name.empty()) return std::u16string(name);
  // The longest int32_t, -2147483648, takes 11 characters, so 16 are enough and to_chars cannot
  // fail for lack of room.
  std::array<char, 16> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), operation).ptr;
  // Copies just the characters written, widening each from char to char16_t, which is exact for
  // digits and the minus sign. The code is printed signed, so 0x80000001 reads -2147483647.
  return std::u16string(digits.data(), end);
}

}  // namespace nelto::metafile::MetafileRecordNames
