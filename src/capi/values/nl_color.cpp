// NLColor: making, reading, comparing and formatting colours. The named-colour
// exports live beside this file, generated from the known-colour table.
#include "capi/values/binding_frame.h"
#include "capi/values/value_hash.h"
#include "foundation/color.h"

using namespace nelto;
using namespace nelto::capi::values;

namespace {

int32_t HashOf(const Color& c) {
  // A named colour hashes its text alone; every other kind its three fields.
  if ((c.state & Color::kStateNameValid) != 0 && !c.IsKnownColor()) return TextHash(c.name);
  const auto value = static_cast<uint64_t>(c.value);
  return CombineHash({static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32),
                      static_cast<uint32_t>(int32_t{c.state}), static_cast<uint32_t>(int32_t{c.knownColor})});
}

}  // namespace

NL_EXPORT(int32_t, Color_get_R, (NeltoHandle c), { return In<Color>(c).R(); })
NL_EXPORT(int32_t, Color_get_G, (NeltoHandle c), { return In<Color>(c).G(); })
NL_EXPORT(int32_t, Color_get_B, (NeltoHandle c), { return In<Color>(c).B(); })
NL_EXPORT(int32_t, Color_get_A, (NeltoHandle c), { return In<Color>(c).A(); })
NL_EXPORT(BoolResult, Color_get_IsKnownColor, (NeltoHandle c), { return Flag(In<Color>(c).IsKnownColor()); })
NL_EXPORT(BoolResult, Color_get_IsEmpty, (NeltoHandle c), { return Flag(In<Color>(c).IsEmpty()); })
NL_EXPORT(BoolResult, Color_get_IsNamedColor, (NeltoHandle c), { return Flag(In<Color>(c).IsNamedColor()); })
NL_EXPORT(BoolResult, Color_get_IsSystemColor, (NeltoHandle c), { return Flag(In<Color>(c).IsSystemColor()); })
NL_EXPORT(char*, Color_get_Name, (NeltoHandle c), { return Text(In<Color>(c).Name()); })

NL_EXPORT(NeltoHandle, Color_FromArgb, (int32_t argb), { return Out(Color::FromArgb(static_cast<uint32_t>(argb))); })
NL_EXPORT(NeltoHandle, Color_FromArgbRGB, (int32_t red, int32_t green, int32_t blue), {
  return Out(Color::FromRgb(red, green, blue));
})
NL_EXPORT(NeltoHandle, Color_FromName, (const NeltoChar* name), { return Out(Color::FromName(Str(name))); })

NL_EXPORT(float, Color_GetBrightness, (NeltoHandle c), { return In<Color>(c).GetBrightness(); })
NL_EXPORT(float, Color_GetHue, (NeltoHandle c), { return In<Color>(c).GetHue(); })
NL_EXPORT(float, Color_GetSaturation, (NeltoHandle c), { return In<Color>(c).GetSaturation(); })
NL_EXPORT(int32_t, Color_ToArgb, (NeltoHandle c), { return static_cast<int32_t>(In<Color>(c).ToArgb()); })

NL_EXPORT(BoolResult, Color_op_Equality, (NeltoHandle left, NeltoHandle right), {
  const Color l = In<Color>(left);
  return Flag(l == In<Color>(right));
})
NL_EXPORT(BoolResult, Color_op_Inequality, (NeltoHandle left, NeltoHandle right), {
  const Color l = In<Color>(left);
  return Flag(l != In<Color>(right));
})

NL_EXPORT(BoolResult, Color_Equals, (NeltoHandle c, NeltoHandle obj), {
  // The other object is looked at first and never fails for its type.
  auto other = capi::HandleTable::Find(obj);
  const auto* boxed = dynamic_cast<const Boxed<Color>*>(other.get());
  const Color self = In<Color>(c);
  return Flag(boxed != nullptr && boxed->value == self);
})

NL_EXPORT(int32_t, Color_GetHashCode, (NeltoHandle c), { return HashOf(In<Color>(c)); })
NL_EXPORT(char*, Color_ToString, (NeltoHandle c), { return Text(In<Color>(c).ToString()); })

NL_EXPORT(NeltoHandle, Color_FromArgbARGB, (int32_t alpha, int32_t red, int32_t green, int32_t blue), {
  return Out(Color::FromArgb(alpha, red, green, blue));
})
NL_EXPORT(NeltoHandle, Color_FromArgbAB, (int32_t alpha, NeltoHandle baseColor), {
  // The base is resolved before alpha is tested.
  const Color base = In<Color>(baseColor);
  return Out(Color::FromAlpha(alpha, base));
})
NL_EXPORT(NeltoHandle, Color_Empty, (), { return Out(Color{}); })
