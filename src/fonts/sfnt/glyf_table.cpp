/*
 * Finds a glyph's bytes through 'loca' and decodes them into a contour, or copies the bytes of a
 * chosen set of glyphs into new tables under new indices. For outlines, a simple glyph appends its
 * points to the caller's contour, while a composite calls back into the same reader for its
 * components, handing down a matrix that gathers the placements met on the way. Both jobs need
 * loca_ and glyf_ loaded before a glyph is looked up. The scratch vectors and the component
 * counter are members, so one object can serve only one read at a time.
 */
#include "fonts/sfnt/glyf_table.h"

#include <algorithm>
#include <cmath>

#include "foundation/byte_writer.h"
#include "foundation/exception.h"
#include "drawing/nodes/path_node.h"

namespace nelto::fonts {

// With 2048 units per em the scale is 0.5, so a coordinate of 100 becomes 100 x 0.5 x 20 = 1000
// contour units.
GlyphContour::GlyphContour(int32_t unitsPerEm) : scale(1024.0f / static_cast<float>(unitsPerEm)) {}

void GlyphContour::ReservePoints(int32_t count) {
  // A negative count is taken as zero. With 100 points in room for 120, asking for 30 needs 130
  // and so reserves 240.
  const size_t needed = points_.size() + static_cast<size_t>(std::max(count, 0));
  if (needed > points_.capacity()) points_.reserve(std::max(needed, points_.capacity() * 2));
}

void GlyphContour::MoveTo(int32_t x, int32_t y) {
  // The target is converted to contour units first, because minX and minY are kept in those. The
  // subtraction is done in 64 bits since minX is still INT32_MAX when no point was added; the loop
  // below then has nothing to move.
  const int32_t dx = static_cast<int32_t>(static_cast<int64_t>(ToUnits(x)) - minX);
  const int32_t dy = static_cast<int32_t>(static_cast<int64_t>(ToUnits(y)) - minY);
  if (dx == 0 && dy == 0) return;
  for (auto& p : points_) {
    p.x = static_cast<int32_t>(static_cast<uint32_t>(p.x) + static_cast<uint32_t>(dx));
    p.y = static_cast<int32_t>(static_cast<uint32_t>(p.y) + static_cast<uint32_t>(dy));
  }
}

// The pointer leads into the vector, so it must not be kept across an AddPoint that outgrows the
// capacity, nor across TakeOutline.
const imaging::GlyphContourPoint* GlyphContour::GetPoint(int32_t i) const {
  if (i < 0 || i >= PointCount()) return nullptr;
  return &points_[static_cast<size_t>(i)];
}

void GlyfTable::ReadLoca() {
  BoundedReader r = directory_.SeekToTable("loca");
  loca_ = LocaTable::Read(r, directory_.GetRecord("loca").length, isShortLoca_);
  // This reader is a starting point for others: the code that reads a glyph copies it and seeks in
  // the copy, so nested components do not disturb each other's positions.
  glyf_ = directory_.SeekToTable("glyf");
}

void GlyfTable::ReadGlyph(int32_t glyphIndex, GlyphContour& outline, const DrMatrix* transform) {
  if (!loca_) ReadLoca();
  // Reset here and not in ReadGlyphAt, which recurses: the count has to add up over the whole
  // component tree of the glyph asked for.
  componentVisits_ = 0;
  ReadGlyphAt(glyphIndex, outline, transform ? *transform : DrMatrix(), 0);
}

namespace {

int32_t Truncate(float v) {
  // Converting a float outside the int32_t range is undefined behaviour, so such values become 0.
  // The negated test also catches NaN, which fails both comparisons. Values in range lose their
  // fraction towards zero: -1.7 gives -1.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace

uint16_t ForEachGlyphComponent(BoundedReader& r, const std::function<void(const GlyphComponent&)>& visit) {
  using Flag = CompositeGlyphFlag;
  // Lives outside the loop because the loop condition and the return value read the flags of the
  // last record.
  GlyphComponent c;
  do {
    const uint64_t start = r.Position();
    // Back to the defaults, or a component without a scale would inherit the matrix of the one
    // before it.
    c = GlyphComponent{};
    c.flags = r.U16();
    c.glyphIndex = r.U16();
    if (c.flags & Flag::ARG_1_AND_2_ARE_WORDS) {
      c.arg1 = r.I16();
      c.arg2 = r.I16();
    } else {
      c.arg1 = r.I8();
      c.arg2 = r.I8();
    }
    // A signed 16-bit value with 14 fraction bits: 0x4000 is 1.0, 0x2000 is 0.5 and 0xC000 is
    // -1.0.
    const auto f2dot14 = [&r] { return static_cast<float>(r.I16()) / 16384.0f; };
    if (c.flags & Flag::WE_HAVE_A_SCALE) {
      c.xx = c.yy = f2dot14();
    } else if (c.flags & Flag::WE_HAVE_AN_X_AND_Y_SCALE) {
      c.xx = f2dot14();
      c.yy = f2dot14();
    } else if (c.flags & Flag::WE_HAVE_A_TWO_BY_TWO) {
      c.xx = f2dot14();
      c.xy = f2dot14();
      c.yx = f2dot14();
      c.yy = f2dot14();
    }
    c.bytes = r.Slice(start, r.Position() - start);
    // The visitor must leave r where it is, as the next record is read from there. ReadComposite
    // can recurse from its visitor because ReadGlyphAt works on its own copy of glyf_.
    visit(c);
  } while (c.flags & Flag::MORE_COMPONENTS);
  return c.flags;
}

void GlyfTable::ReadGlyphAt(int32_t glyphIndex, GlyphContour& outline, const DrMatrix& transform, int32_t depth) {
  // The glyph's end is the next entry, so the last entry names no glyph.
  if (glyphIndex < 0 || glyphIndex + 1 >= loca_->Count()) throw ArgumentOutOfRangeException("index");
  const int64_t start = (*loca_)[glyphIndex];
  // Two equal offsets mark a glyph without data, such as a space; the outline stays as it was.
  if ((*loca_)[glyphIndex + 1] - start == 0) return;
  BoundedReader r = glyf_;
  r.Seek(static_cast<uint64_t>(start));
  const int16_t contours = r.I16At(r.Position() + GlyphHeader::kNumberOfContours);
  // A negative contour count marks a composite. The depth is checked only here, so sixteen
  // composites may nest and the innermost may still name simple glyphs.
  if (contours < 0) {
    if (depth >= kMaxComponentDepth) throw InvalidOperationException("The composite glyph nests too deeply.");
    ReadComposite(r, outline, transform, depth + 1);
  } else {
    ReadSimple(r, contours, outline, transform);
  }
}

void GlyfTable::ReadSimple(BoundedReader& r, int32_t contours, GlyphContour& outline, const DrMatrix& transform) {
  using Flag = SimpleGlyphFlag;
  // The bounding box is not used.
  r.Skip(GlyphHeader::kSize);
  r.RequireElements(static_cast<uint64_t>(contours), 2);
  std::vector<uint16_t>& ends = ends_;
  ends.resize(static_cast<size_t>(contours));
  int32_t count = 0;
  for (auto& e : ends) {
    e = r.U16();
    // The greatest end point, not the last one read, sets the number of points: ends 3 and 7 give
    // 8.
    count = std::max(count, e + 1);
  }
  if (contours == 0) count = 0;
  // Points already added by earlier components count too, so the cap holds for the whole outline.
  // The sum is taken in 64 bits.
  if (outline.PointCount() + int64_t{count} > kMaxPoints) {
    throw InvalidOperationException("The glyph outline has too many points.");
  }
  // Steps over the hinting instructions, whose byte length comes first.
  r.Skip(r.U16());
  // count comes from a 16-bit end point, so the flags take at most 64 KB
  // whatever the data holds (a repeated flag stands for up to 256 points).
  std::vector<uint8_t>& flags = flags_;
  flags.resize(static_cast<size_t>(count));
  for (size_t k = 0; k < flags.size();) {
    const uint8_t flag = r.U8();
    flags[k++] = flag;
    if (flag & Flag::REPEAT_FLAG) {
      // The repeat count excludes the flag just stored and is cut to the room left: with 5 points,
      // a flag stored at index 2 and a count of 10, only indices 3 and 4 are filled.
      const size_t n = std::min<size_t>(r.U8(), flags.size() - k);
      std::fill_n(flags.begin() + static_cast<ptrdiff_t>(k), n, flag);
      k += n;
    }
  }
  std::vector<int32_t>& xs = xs_;
  std::vector<int32_t>& ys = ys_;
  xs.resize(static_cast<size_t>(count));
  ys.resize(static_cast<size_t>(count));
  const auto readSteps = [&r, &flags](std::vector<int32_t>& steps, uint8_t shortBit, uint8_t sameBit) {
    for (size_t k = 0; k < steps.size(); ++k) {
      const uint8_t f = flags[k];
      if (f & shortBit) {
        const int32_t v = r.U8();
        // A short step stores its size only, the other bit its sign: byte 10 gives 10 with the bit
        // set and -10 without it.
        steps[k] = (f & sameBit) ? v : -v;
      } else {
        steps[k] = (f & sameBit) ? 0 : r.I16();
      }
    }
  };
  // All x steps are stored before the first y step, so these two calls must keep this order.
  readSteps(xs, Flag::X_SHORT_VECTOR, Flag::X_IS_SAME_OR_POSITIVE_X_SHORT_VECTOR);
  readSteps(ys, Flag::Y_SHORT_VECTOR, Flag::Y_IS_SAME_OR_POSITIVE_Y_SHORT_VECTOR);
  outline.ReservePoints(count);
  const bool identity = transform.IsIdentity();
  // With a scale of 2 and an offset of 10, x steps 5 and 3 become 2 x 5 + 10 = 20 and 2 x 3 = 6,
  // which puts the second point at 26. Using the offset for both would add it twice.
  DrMatrix linear = transform;
  linear.translateX = 0;
  linear.translateY = 0;
  linear.UpdateState();
  size_t nextEnd = 0;
  for (int32_t k = 0; k < count; ++k) {
    int32_t dx = xs[static_cast<size_t>(k)], dy = ys[static_cast<size_t>(k)];
    if (!identity) {
      // The first point is placed by the whole transform, the steps after it
      // by its linear part. Moving the first point before scaling it would
      // scale the component's offset too, which TrueType does only when a
      // component asks for it (SCALED_COMPONENT_OFFSET, in the composite's
      // transform order).
      const PointF p = (k == 0 ? transform : linear).TransformPoint({static_cast<float>(dx), static_cast<float>(dy)});
      dx = Truncate(p.x);
      dy = Truncate(p.y);
    }
    bool endsContour = false;
    // Expects ascending end points. One that is not above its predecessor is never matched, and
    // nextEnd stays on it.
    if (nextEnd < ends.size() && ends[nextEnd] == k) {
      endsContour = true;
      ++nextEnd;
    }
    // The first point is absolute, so a component starts from its own placement and not from where
    // the previous component left the pen.
    outline.AddPoint(dx, dy, (flags[static_cast<size_t>(k)] & Flag::ON_CURVE_POINT) != 0, endsContour, k == 0);
  }
}

void GlyfTable::ReadComposite(BoundedReader& r, GlyphContour& outline, const DrMatrix& transform, int32_t depth) {
  using Flag = CompositeGlyphFlag;
  const int16_t xMin = r.I16At(r.Position() + GlyphHeader::kXMin);
  const int16_t yMin = r.I16At(r.Position() + GlyphHeader::kYMin);
  r.Skip(GlyphHeader::kSize);
  const uint16_t lastFlags = ForEachGlyphComponent(r, [&](const GlyphComponent& c) {
    if (++componentVisits_ > kMaxComponentVisits) {
      throw InvalidOperationException("The composite glyph nests too deeply.");
    }
    // Every component is placed from the composite's own origin.
    // USE_MY_METRICS names the glyph whose advance the composite takes; it
    // does not move the components after it.
    DrMatrix m = transform;
    // Offsets are not scaled by the component's own scale unless it asks for it.
    const bool offset = (c.flags & Flag::ARGS_ARE_XY_VALUES) != 0;
    const bool scaledOffset =
        (c.flags & Flag::SCALED_COMPONENT_OFFSET) != 0 && (c.flags & Flag::UNSCALED_COMPONENT_OFFSET) == 0;
    // What is prepended last acts on a point first. With scale 0.5, offset 100 and x = 40,
    // translating before the scale call gives 0.5 x 40 + 100 = 120, while translating after it, as
    // for a scaled offset, gives 0.5 x (40 + 100) = 70.
    if (offset && !scaledOffset) m.TranslatePrepend(static_cast<float>(c.arg1), static_cast<float>(c.arg2));
    if (c.flags & Flag::WE_HAVE_A_SCALE) {
      m.ScalePrepend(c.xx, c.xx);
    } else if (c.flags & Flag::WE_HAVE_AN_X_AND_Y_SCALE) {
      m.ScalePrepend(c.xx, c.yy);
    } else if (c.flags & Flag::WE_HAVE_A_TWO_BY_TWO) {
      m.MultiplyPrepend(DrMatrix(c.xx, c.xy, c.yx, c.yy, 0, 0));
    }
    if (offset && scaledOffset) m.TranslatePrepend(static_cast<float>(c.arg1), static_cast<float>(c.arg2));
    ReadGlyphAt(c.glyphIndex, outline, m, depth);
  });
  if (lastFlags & Flag::WE_HAVE_INSTRUCTIONS) r.Skip(r.U16());
  // The declared minimum is in the composite's own coordinates: for a
  // composite that is itself a component, moving the outline there would
  // undo the placement its parent gives it.
  if (depth == 1) outline.MoveTo(xMin, yMin);
}

std::map<int32_t, GlyphContour> GlyfTable::GetGlyphOutlines(const GlyphMapping& oldToNew, int32_t unitsPerEm) {
  ReadLoca();
  std::map<int32_t, GlyphContour> outlines;
  // The result is keyed by new index. A glyph without data still gets an entry, holding an empty
  // contour.
  for (const auto& [newIndex, oldIndex] : InvertMapping(oldToNew)) {
    GlyphContour outline(unitsPerEm);
    ReadGlyph(oldIndex, outline, nullptr);
    outlines.emplace(newIndex, std::move(outline));
  }
  return outlines;
}

std::map<int32_t, std::shared_ptr<imaging::PathNode>> GlyfTable::GetGlyphPaths(const std::vector<int32_t>& glyphIds,
                                                                               int32_t unitsPerEm) {
  ReadLoca();
  std::map<int32_t, std::shared_ptr<imaging::PathNode>> paths;
  for (int32_t id : glyphIds) {
    // An id listed twice is read once.
    if (paths.count(id) != 0) continue;
    GlyphContour outline(unitsPerEm);
    ReadGlyph(id, outline, nullptr);
    // Font y grows upwards, drawing y downwards.
    paths.emplace(id, imaging::GlyphOutlineToPath(outline.TakeOutline()).ToPathNode(true));
  }
  return paths;
}

// Swaps each pair and sorts by new index, the order in which Rewrite lays out glyphs: (5, 2) and
// (9, 1) become (1, 9) and (2, 5). Two old glyphs sharing a new index are refused.
GlyphMapping GlyfTable::InvertMapping(const GlyphMapping& oldToNew) {
  GlyphMapping newToOld;
  newToOld.reserve(oldToNew.size());
  for (const auto& [oldIndex, newIndex] : oldToNew) newToOld.emplace_back(newIndex, oldIndex);
  std::sort(newToOld.begin(), newToOld.end());
  for (size_t i = 1; i < newToOld.size(); ++i) {
    if (newToOld[i].first == newToOld[i - 1].first) throw ArgumentException("duplicate");
  }
  return newToOld;
}

// Extends oldToNew with the components it has to add, so the caller gets back the full mapping.
// That mapping must arrive sorted by old index for the binary search to work.
int32_t GlyfTable::Rewrite(const HmtxTable& hmtx, GlyphMapping& oldToNew) {
  ReadLoca();
  LocaTable newLoca(isShortLoca_);
  ByteWriter glyf(ByteOrder::kBigEndian), metrics(ByteOrder::kBigEndian);
  GlyphMapping newToOld = InvertMapping(oldToNew);
  const auto newIndexOf = [&oldToNew](int32_t oldIndex) -> std::optional<int32_t> {
    const auto it = std::lower_bound(oldToNew.begin(), oldToNew.end(), std::make_pair(oldIndex, INT32_MIN));
    if (it != oldToNew.end() && it->first == oldIndex) return it->second;
    return std::nullopt;
  };
  // Loops by index because newToOld grows inside the body, which would invalidate iterators. Glyph
  // i fills slot i of the new 'loca', so the new indices must run from 0 without gaps for
  // component references to agree with it.
  for (size_t i = 0; i < newToOld.size(); ++i) {
    newLoca.Add(static_cast<int64_t>(glyf.Position()));
    const int32_t o = newToOld[i].second;
    if (o < 0 || o + 1 >= loca_->Count()) throw ArgumentOutOfRangeException("index");
    const int64_t start = (*loca_)[o];
    const int64_t length = (*loca_)[o + 1] - start;
    if (length > 0) {
      BoundedReader r = glyf_;
      r.Seek(static_cast<uint64_t>(start));
      const int16_t contours = r.I16At(static_cast<uint64_t>(start) + GlyphHeader::kNumberOfContours);
      if (contours < 0) {
        glyf.Bytes(r.Bytes(GlyphHeader::kSize));
        const uint16_t lastFlags = ForEachGlyphComponent(r, [&](const GlyphComponent& c) {
          auto mapped = newIndexOf(c.glyphIndex);
          if (!mapped) {
            // A component outside the subset joins it and is written later in this loop.
            mapped = newToOld.empty() ? 0 : newToOld.back().first + 1;
            // Inserting at the sorted place keeps later searches valid, and a second reference to
            // the same component then finds this entry instead of adding another. If the last new
            // index is 4, the component gets 5 and the loop reaches it at i = 5, where its own
            // components are handled alike.
            oldToNew.insert(
                std::lower_bound(oldToNew.begin(), oldToNew.end(), std::make_pair(int32_t{c.glyphIndex}, INT32_MIN)),
                {c.glyphIndex, *mapped});
            newToOld.emplace_back(*mapped, c.glyphIndex);
          }
          glyf.U16(c.flags);
          glyf.U16(static_cast<uint16_t>(*mapped));
          // Flags and index, the first 4 bytes, were written anew; the arguments and scales follow
          // unchanged.
          glyf.Bytes(c.bytes.subspan(GlyphComponent::kGlyphIndexAt + 2));
        });
        if (lastFlags & CompositeGlyphFlag::WE_HAVE_INSTRUCTIONS) {
          const uint16_t n = r.U16();
          glyf.U16(n);
          glyf.Bytes(r.Bytes(n));
        }
      } else {
        glyf.Bytes(r.Bytes(static_cast<uint64_t>(length)));
      }
      // The short form of 'loca' stores offsets halved, so each glyph must start at an even one:
      // after 13 bytes the next starts at 14, stored as 7.
      glyf.Align(2);
    }
    // Written in the same pass as the glyph, so both tables keep one order. Each glyph gets a full
    // advance and bearing pair.
    const LongMetric metric = hmtx.GetMetric(o);
    metrics.U16(static_cast<uint16_t>(metric.advance));
    metrics.I16(metric.sideBearing);
  }
  // The closing entry gives the last glyph its end; it is also why the count returned is one less
  // than the entries.
  newLoca.Add(static_cast<int64_t>(glyf.Position()));
  ByteWriter locaBytes(ByteOrder::kBigEndian);
  newLoca.Write(locaBytes);
  // The results are replaced only here, so an exception above leaves the earlier ones in place,
  // though oldToNew may already have grown.
  newGlyf = glyf.Take();
  newLocaBytes = locaBytes.Take();
  newHmtx = metrics.Take();
  return newLoca.Count() - 1;
}

}  // namespace nelto::fonts
