// NLColor's named colours: one export per web colour of the known-colour table,
// each returning the known colour of its index, generated from the table.
#include "capi/values/binding_frame.h"
#include "foundation/color.h"

using namespace nelto;
using namespace nelto::capi::values;

#define NELTO_WEB_COLOR(index, name, argb) \
  NL_EXPORT(NeltoHandle, Color_get_##name, (), { return Out(Color::FromKnownColor(index)); })
#include "foundation/known_color_table.inc"
