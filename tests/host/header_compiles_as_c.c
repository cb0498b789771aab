/* The public header must serve C hosts: it compiles as C11 and its record has
 * the documented layout there too. */
#include "nelto/nelto.h"

_Static_assert(sizeof(NeltoHandle) == 8, "handles are 64-bit");
_Static_assert(sizeof(NeltoChar) == 4, "host strings are UTF-32 units on Linux");

int nelto_header_c_marker(void) { return (int)sizeof(IntPtrArray); }
