/*
 * Translates an EMF+ line cap through one table into two pen settings, the stroke's own cap and
 * the decoration at that end. Apply writes to the pen only after a row has matched, and needs
 * pen.lineEnds to be set beforehand.
 */
#include "metafile/playback/emf_plus_line_cap_mapper.h"

#include "foundation/exception.h"

namespace nelto::metafile::EmfPlusLineCapMapper {

namespace {

using imaging::DrLineEnd;
using imaging::LineCapType;

// cap is the key searched for, and the other two are written together: SquareAnchor gives a Flat
// pen cap with a kDiamond line end.
struct CapRow {
  int32_t cap;
  int32_t penCap;
  int32_t lineEnd;
};

// A triangle cap is drawn round; square and diamond anchors share one shape.
constexpr CapRow kCaps[] = {
    {LineCapType::Flat, LineCapType::Flat, DrLineEnd::kNone},
    {LineCapType::Square, LineCapType::Square, DrLineEnd::kNone},
    {LineCapType::Round, LineCapType::Round, DrLineEnd::kNone},
    {LineCapType::Triangle, LineCapType::Round, DrLineEnd::kNone},
    {LineCapType::NoAnchor, LineCapType::NoAnchor, DrLineEnd::kNone},
    {LineCapType::SquareAnchor, LineCapType::Flat, DrLineEnd::kDiamond},
    {LineCapType::RoundAnchor, LineCapType::Flat, DrLineEnd::kOval},
    {LineCapType::DiamondAnchor, LineCapType::Flat, DrLineEnd::kDiamond},
    {LineCapType::ArrowAnchor, LineCapType::Flat, DrLineEnd::kTriangle},
    {LineCapType::AnchorMask, LineCapType::AnchorMask, DrLineEnd::kNone},
    {LineCapType::Custom, LineCapType::Flat, DrLineEnd::kCustom},
};

}  // namespace

void Apply(imaging::DrPen& pen, int32_t cap, bool isStart) {
  for (const CapRow& row : kCaps) {
    if (row.cap != cap) continue;
    (isStart ? pen.startCap : pen.endCap) = row.penCap;
    (isStart ? pen.lineEnds->start : pen.lineEnds->end).type = row.lineEnd;
    // The mode is shared by both ends and is set even when this cap's line end is kNone.
    pen.lineEnds->mode = 1;
    return;
  }
  throw ArgumentOutOfRangeException("lineCap");
}

}  // namespace nelto::metafile::EmfPlusLineCapMapper
