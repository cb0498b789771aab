/*
 * Builds, combines, inverts and compares affine transforms, choosing the arithmetic by the state
 * bits. The shortcuts rest on one invariant: without the translation bit the offsets are 0,
 * without the shear bit the shears are 0, with neither shear nor scale the diagonal is 1, and with
 * shear but no scale the diagonal is 0. A change must leave elements and state in agreement,
 * either by adjusting the bits itself or through UpdateState, because TransformPoint reads just
 * the elements that the state names.
 */
#include "foundation/dr_matrix.h"

#include <bit>
#include <cmath>

#include "foundation/exception.h"
#include "foundation/invariant_number.h"

namespace nelto {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

float Round(double v) { return static_cast<float>(v); }

// Keeps the hash consistent with AreEqual, whose == takes +0 and -0 as the same value. An ordinary
// value such as 1.0 keeps its bit pattern, 0x3F800000.
int32_t FloatHash(float v) {
  // Unsigned, so that the pattern of -0 (0x80000000) minus one does not overflow.
  uint32_t pattern = std::bit_cast<uint32_t>(v);
  // +0 and -0 hash alike, and so does every NaN.
  if (((pattern - 1u) & 0x7FFFFFFFu) >= 0x7F800000u) pattern &= 0x7F800000u;
  return std::bit_cast<int32_t>(pattern);
}

}  // namespace

DrMatrix::DrMatrix(float a, float b, float c, float d, float e, float f)
    : scaleX(a), shearY(b), shearX(c), scaleY(d), translateX(e), translateY(f) {
  UpdateState();
}

void DrMatrix::MissingCase() { throw InvalidOperationException("Missing case in transform state switch."); }

// Guards the methods that test single bits or end in a catch-all branch, where a state outside 0
// to 7 would otherwise be taken for a valid one.
void DrMatrix::CheckState() const {
  if (state < 0 || state > 7) MissingCase();
}

// Compares exactly, with no tolerance. Without shear the scale bit means that the diagonal is not
// (1, 1); with shear it means that the diagonal is not (0, 0). A quarter turn (0, 1, -1, 0)
// therefore gets state 4 and a 45 degree turn gets 6.
void DrMatrix::UpdateState() {
  if (shearX == 0 && shearY == 0) {
    state = (scaleX == 1 && scaleY == 1) ? 0 : kScale;
  } else {
    state = (scaleX == 0 && scaleY == 0) ? kShear : kShear | kScale;
  }
  if (!(translateX == 0 && translateY == 0)) state |= kTranslation;
}

// Looks at the elements and not at state, because Translate(1, 0, 0) on an identity sets the
// translation bit without moving anything.
bool DrMatrix::IsIdentity() const {
  return scaleX == 1 && shearY == 0 && shearX == 0 && scaleY == 1 && translateX == 0 && translateY == 0;
}

RectangleF DrMatrix::TransformRectangle(const RectangleF& r) const {
  const PointF corners[2] = {TransformPoint({r.x, r.y}), TransformPoint({r.x + r.width, r.y + r.height})};
  return RectangleF::BoundingBox(corners);
}

double DrMatrix::GetDeterminant() const {
  // Narrowed to float before it is returned, so a determinant too small for that type becomes 0
  // and CreateInverse refuses the matrix.
  const float det = scaleX * scaleY - shearX * shearY;
  return det;
}

DrMatrix DrMatrix::CreateInverse() const {
  const double det = GetDeterminant();
  if (det == 0) throw InvalidOperationException("Can't invert transform");
  const float a = scaleX, b = shearY, c = shearX, d = scaleY, e = translateX, f = translateY;
  // The numerators of the inverse's offset. For a scaling by 2 with translateX 10, det is 4 and ne
  // is -20, so the inverse has scaleX 0.5 and translateX -5, which takes 10 back to 0.
  const float ne = c * f - d * e;
  const float nf = b * e - a * f;
  return DrMatrix(Round(d / det), Round(-b / det), Round(-c / det), Round(a / det), Round(ne / det),
                  Round(nf / det));
}

void DrMatrix::Scale(int order, float sx, float sy) {
  if (order == 0) {
    ScalePrepend(sx, sy);
    return;
  }
  CheckState();
  // States 4 and 5 have a zero diagonal, so only their shears need scaling.
  if ((state & kShear) == 0 || (state & kScale) != 0) {
    scaleX *= sx;
    scaleY *= sy;
  }
  if (state & kShear) {
    shearX *= sx;
    shearY *= sy;
  }
  // An appended scaling acts after the translation and so stretches the offset too; ScalePrepend
  // leaves the offset alone.
  if (state & kTranslation) {
    translateX *= sx;
    translateY *= sy;
  }
  // Without this bit TransformPoint would ignore the new diagonal.
  if (state == 0 || state == 1) state |= kScale;
}

void DrMatrix::ScalePrepend(float sx, float sy) {
  switch (state) {
    case 0:
    case 1:
      // The diagonal is 1 in these two states, so the factors can simply replace it.
      scaleX = sx;
      scaleY = sy;
      if (!(sx == 1 && sy == 1)) state |= kScale;
      break;
    case 2:
    case 3:
      scaleX *= sx;
      scaleY *= sy;
      if (scaleX == 1 && scaleY == 1) state &= ~kScale;
      break;
    case 4: case 5: case 6: case 7:
      if (state & kScale) {
        scaleX *= sx;
        scaleY *= sy;
      }
      // Prepending scales by row: sx applies to scaleX and shearY, sy to shearX and scaleY. The
      // shears therefore take the opposite factors from those in Scale.
      shearX *= sy;
      shearY *= sx;
      // A zero factor can wipe out both shears; the shear bit then goes, and the diagonal alone
      // decides the scale bit.
      if (shearX == 0 && shearY == 0) {
        state = (state & kTranslation) | ((scaleX == 1 && scaleY == 1) ? 0 : kScale);
      }
      break;
    default: MissingCase();
  }
}

void DrMatrix::Translate(int order, float tx, float ty) {
  if (order == 0) {
    TranslatePrepend(tx, ty);
    return;
  }
  CheckState();
  // Absent offsets are 0, so assigning equals adding. The bit is set even for a zero step, which
  // the state rules allow.
  if ((state & kTranslation) == 0) {
    translateX = tx;
    translateY = ty;
    state |= kTranslation;
  } else {
    translateX += tx;
    translateY += ty;
  }
}

void DrMatrix::TranslatePrepend(float tx, float ty) {
  switch (state) {
    case 0:
    case 1:
      translateX += tx;
      translateY += ty;
      break;
    case 2:
    case 3:
      // The step passes through the existing linear part before it reaches the offset: with scaleX
      // 2, a prepended tx of 5 adds 10.
      translateX += tx * scaleX;
      translateY += ty * scaleY;
      break;
    case 4:
    case 5:
      translateX += ty * shearX;
      translateY += tx * shearY;
      break;
    case 6:
    case 7:
      translateX += tx * scaleX + ty * shearX;
      translateY += tx * shearY + ty * scaleY;
      break;
    default: MissingCase();
  }
  // The new step may cancel the old offset exactly, in which case the bit can be dropped.
  if (translateX == 0 && translateY == 0) {
    state &= ~kTranslation;
  } else {
    state |= kTranslation;
  }
}

bool DrMatrix::MultiplyByOnePart(const DrMatrix& other, bool prepend) {
  // Both orders take the other's state the same way: the identity changes
  // nothing, a pure translation or scaling is that one operation.
  switch (other.state) {
    case 0:
      return true;
    case kTranslation:
      if (prepend) TranslatePrepend(other.translateX, other.translateY);
      else Translate(1, other.translateX, other.translateY);
      return true;
    case kScale:
      if (prepend) ScalePrepend(other.scaleX, other.scaleY);
      else Scale(1, other.scaleX, other.scaleY);
      return true;
    case 3: case 4: case 5: case 6: case 7:
      return false;
    default:
      MissingCase();
  }
}

void DrMatrix::Multiply(const DrMatrix& other, int order) {
  if (order == 0) {
    MultiplyPrepend(other);
    return;
  }
  CheckState();
  if (MultiplyByOnePart(other, false)) return;
  // The other matrix is copied out before any element is written, so multiplying a matrix by
  // itself also works.
  const float oa = other.scaleX, ob = other.shearY, oc = other.shearX, od = other.scaleY;
  const float oe = other.translateX, of = other.translateY;
  if (other.state == kShear) {
    const float a = scaleX, b = shearY, c = shearX, d = scaleY, e = translateX, f = translateY;
    scaleX = b * oc;
    shearY = a * ob;
    shearX = d * oc;
    scaleY = c * ob;
    translateX = f * oc;
    translateY = e * ob;
    // A zero-diagonal shear swaps the roles of diagonal and shears, so 4 becomes 2 and 5 becomes
    // 3. States 0 to 3 gain the shear bit, and 2 and 3 keep a scale bit they no longer need, which
    // costs time but not correctness. States 6 and 7 stay.
    if (state == 4) state = 2;
    else if (state == 5) state = 3;
    else if (state <= 3) state += 4;
    return;
  }
  const float a = scaleX, b = shearY, c = shearX, d = scaleY, e = translateX, f = translateY;
  // Without the bit e and f are 0, and the product's offset is just that of the other matrix.
  if (state & kTranslation) {
    translateX = e * oa + f * oc + oe;
    translateY = e * ob + f * od + of;
  } else {
    translateX = oe;
    translateY = of;
  }
  switch (state) {
    case 0:
    case 1:
      scaleX = oa;
      shearY = ob;
      shearX = oc;
      scaleY = od;
      state |= other.state;
      return;
    case 2:
    case 3:
      scaleX = a * oa;
      shearY = a * ob;
      shearX = d * oc;
      scaleY = d * od;
      break;
    case 4:
    case 5:
      scaleX = b * oc;
      shearY = b * od;
      shearX = c * oa;
      scaleY = c * ob;
      break;
    default:
      scaleX = a * oa + b * oc;
      shearY = a * ob + b * od;
      shearX = c * oa + d * oc;
      scaleY = c * ob + d * od;
      break;
  }
  UpdateState();
}

void DrMatrix::MultiplyPrepend(const DrMatrix& other) {
  CheckState();
  // The identity contributes nothing, so elements and state are taken over together; the switches
  // below need no case 0.
  if (state == 0) {
    *this = other;
    return;
  }
  if (MultiplyByOnePart(other, true)) return;
  const float oa = other.scaleX, ob = other.shearY, oc = other.shearX, od = other.scaleY;
  const float oe = other.translateX, of = other.translateY;
  const float a = scaleX, b = shearY, c = shearX, d = scaleY, e = translateX, f = translateY;
  if (other.state == kShear) {
    // The other matrix has no offset here, so the prepended product leaves translateX and
    // translateY as they are.
    switch (state) {
      case 1:
        scaleX = 0; shearY = ob; shearX = oc; scaleY = 0;
        state = 5;
        break;
      case 2:
      case 3:
        scaleX = 0; shearY = d * ob; shearX = a * oc; scaleY = 0;
        state = state == 2 ? 4 : 5;
        break;
      case 4:
      case 5:
        scaleX = c * ob; shearY = 0; shearX = 0; scaleY = b * oc;
        state = state == 4 ? 2 : 3;
        break;
      default:
        scaleX = ob * c; shearY = ob * d; shearX = oc * a; scaleY = oc * b;
        break;
    }
    return;
  }
  switch (state) {
    case 1:
      scaleX = oa; shearY = ob; shearX = oc; scaleY = od;
      translateX += oe;
      translateY += of;
      state = other.state | kTranslation;
      return;
    case 2:
    case 3:
      scaleX = oa * a; shearY = ob * d; shearX = oc * a; scaleY = od * d;
      // The other's offset runs through this matrix's linear part, then this matrix's own offset
      // is added.
      translateX = a * oe + e;
      translateY = of * d + f;
      UpdateState();
      return;
    case 4:
    case 5:
      scaleX = ob * c; shearY = oa * b; shearX = od * c; scaleY = oc * b;
      translateX = c * of + e;
      translateY = b * oe + f;
      UpdateState();
      return;
    default:
      scaleX = oa * a + ob * c;
      shearY = oa * b + ob * d;
      shearX = oc * a + od * c;
      scaleY = oc * b + od * d;
      translateX = oe * a + e + of * c;
      translateY = oe * b + f + of * d;
      // State 7 already names all parts; state 6 only has to pick up the other's translation bit.
      if (state == 6) state = other.state | 6;
      return;
  }
}

void DrMatrix::Rotate(int order, float angle) {
  if (angle == 0) return;
  if (order == 0) {
    RotatePrepend(angle);
    return;
  }
  CheckState();
  const float a = scaleX, b = shearY, c = shearX, d = scaleY, e = translateX, f = translateY;
  // Quarter and half turns just swap and negate elements. Through sin and cos, 90 degrees would
  // leave a cosine near 6e-17 instead of 0, and the stray values would set extra state bits.
  if (angle == 90 || angle == -270) {
    scaleX = -b; shearY = a; shearX = -d; scaleY = c; translateX = -f; translateY = e;
  } else if (angle == -90 || angle == 270) {
    scaleX = b; shearY = -a; shearX = d; scaleY = -c; translateX = f; translateY = -e;
  } else if (angle == 180 || angle == -180) {
    scaleX = -a; shearY = -b; shearX = -c; scaleY = -d; translateX = -e; translateY = -f;
  } else {
    const double r = angle * kDegreesToRadians;
    const double s = std::sin(r), k = std::cos(r);
    // The cosine rounds to 1 for minute angles and for full turns such as 360, which thus leave
    // the matrix untouched.
    if (k == 1.0) return;
    scaleX = Round(k * a - s * b);
    shearY = Round(a * s + b * k);
    shearX = Round(k * c - s * d);
    scaleY = Round(c * s + d * k);
    translateX = Round(k * e - s * f);
    translateY = Round(e * s + f * k);
  }
  UpdateState();
}

void DrMatrix::RotatePrepend(float angle) {
  if (angle == 0) return;
  CheckState();
  const float a = scaleX, b = shearY, c = shearX, d = scaleY;
  if (angle == 90 || angle == -270 || angle == -90 || angle == 270) {
    if (angle == 90 || angle == -270) {
      scaleX = c; shearY = d; shearX = -a; scaleY = -b;
    } else {
      scaleX = -c; shearY = -d; shearX = a; scaleY = b;
    }
    // Indexed by the old state: the turn exchanges diagonal and shears, so 0 and 2 go to 4, and 4
    // goes to 2. Bit 0 carries over because a prepended rotation does not touch the offset.
    static constexpr int32_t kQuarterTurnState[8] = {4, 5, 4, 5, 2, 3, 6, 7};
    state = kQuarterTurnState[state];
    if ((state == 2 || state == 3) && scaleX == 1 && scaleY == 1) state &= ~kScale;
    return;
  }
  if (angle == 180 || angle == -180) {
    scaleX = -a;
    scaleY = -d;
    if (state & kShear) {
      shearY = -b;
      shearX = -c;
    } else if (scaleX == 1 && scaleY == 1) {
      // Turning a diagonal of (-1, -1) by 180 degrees gives (1, 1) again, so the scale bit goes.
      state &= ~kScale;
    } else {
      state |= kScale;
    }
    return;
  }
  const double r = angle * kDegreesToRadians;
  const double s = std::sin(r), k = std::cos(r);
  if (k == 1.0) return;
  scaleX = Round(k * a + s * c);
  shearY = Round(k * b + s * d);
  shearX = Round(-s * a + k * c);
  scaleY = Round(-s * b + k * d);
  UpdateState();
}

void DrMatrix::RotateAt(float angle, PointF point) {
  // The last prepended step acts first: a point is shifted so that the centre lies at the origin,
  // then rotated, then shifted back.
  TranslatePrepend(point.x, point.y);
  RotatePrepend(angle);
  TranslatePrepend(-point.x, -point.y);
}

DrMatrix DrMatrix::FromRectangles(const RectangleF& src, const RectangleF& dst) {
  DrMatrix m;
  // Moves the source centre to the origin, scales there, then moves to the target centre. From x
  // 0, width 10 to x 100, width 20, the left edge goes 0, -5, -10 and, after adding 110, 100.
  m.TranslatePrepend(-(src.x + 0.5f * src.width), -(src.y + 0.5f * src.height));
  m.Scale(1, dst.width / src.width, dst.height / src.height);
  m.Translate(1, dst.x + 0.5f * dst.width, dst.y + 0.5f * dst.height);
  return m;
}

DrMatrix DrMatrix::FromParallelogram(const RectangleF& rect, const std::vector<PointF>* points) {
  if (points == nullptr) throw ArgumentNullException("dstParallelogram");
  if (points->size() != 3) throw ArgumentException("Parallelogram points array should contain 3 points.");
  const PointF p0 = (*points)[0], p1 = (*points)[1], p2 = (*points)[2];
  DrMatrix m;
  m.scaleX = (p1.x - p0.x) / rect.width;
  m.shearY = (p1.y - p0.y) / rect.width;
  m.shearX = (p2.x - p0.x) / rect.height;
  m.scaleY = (p2.y - p0.y) / rect.height;
  // With the linear part known, the offset is whatever still takes the rectangle's top-left corner
  // to p0.
  m.translateX = p0.x - (m.scaleX * rect.x + m.shearX * rect.y);
  m.translateY = p0.y - (rect.x * m.shearY + rect.y * m.scaleY);
  m.UpdateState();
  return m;
}

// The state is left out, since equal elements may carry different bits. A NaN element makes two
// matrices unequal, but a matrix always equals itself by address.
bool DrMatrix::AreEqual(const DrMatrix* m1, const DrMatrix* m2) {
  if (m1 == m2) return true;
  if (m1 == nullptr || m2 == nullptr) return false;
  return m1->scaleX == m2->scaleX && m1->shearY == m2->shearY && m1->shearX == m2->shearX &&
         m1->scaleY == m2->scaleY && m1->translateX == m2->translateX && m1->translateY == m2->translateY;
}

int32_t DrMatrix::GetHashCode() const {
  const float order[6] = {scaleX, shearX, translateX, shearY, scaleY, translateY};
  // Unsigned arithmetic gives the wrapping of the signed accumulator without overflow.
  uint64_t h = static_cast<uint64_t>(static_cast<int64_t>(FloatHash(order[0])));
  for (int i = 1; i < 6; ++i) h = h * 31u + static_cast<uint64_t>(static_cast<int64_t>(FloatHash(order[i])));
  const auto signedH = static_cast<int64_t>(h);
  // Folds the upper half into the lower, so both halves of the 64-bit sum affect the result.
  return static_cast<int32_t>(static_cast<uint32_t>(h) ^ static_cast<uint32_t>(signedH >> 32));
}

std::u16string DrMatrix::ToString() const {
  // This is the constructor's argument order, which differs from the order used for the hash.
  const float v[6] = {scaleX, shearY, shearX, scaleY, translateX, translateY};
  std::u16string text;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) text += u", ";
    text += InvariantNumber::FormatSingle(v[i]);
  }
  return text;
}

}  // namespace nelto
