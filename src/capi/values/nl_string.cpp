// NLString: texts behind handles. A 0 handle is no string, so reading it back
// fails rather than giving the empty text.
#include "capi/values/binding_frame.h"
#include "capi/values/value_types.h"

using namespace nelto;
using namespace nelto::capi::values;

NL_EXPORT(NeltoHandle, String_Create, (), { return Out(std::make_shared<String>(std::u16string())); })
NL_EXPORT(NeltoHandle, String_CreateV, (const NeltoChar* value), { return Out(std::make_shared<String>(Str(value))); })
NL_EXPORT(char*, String_Value, (NeltoHandle s), {
  auto text = In<String>(s);
  if (!text) throw ArgumentNullException("s");
  return Text(text->value);
})
