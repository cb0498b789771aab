# Limits on what hosts hand the library.
#
# NELTO_MAX_INPUT_BYTES: the largest image input (file or stream) that a scan
# reads, in bytes. A page at 1200 dpi stays far below it; the limit only keeps a
# mistaken or hostile input (a multi-gigabyte file, /dev/zero behind a link)
# from filling the memory. Inputs above it fail with an I/O error.
set(NELTO_MAX_INPUT_BYTES 536870912 CACHE STRING "Largest image input a scan reads, in bytes (default 512 MiB)")
if(NOT NELTO_MAX_INPUT_BYTES MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "NELTO_MAX_INPUT_BYTES must be a positive number of bytes, not '${NELTO_MAX_INPUT_BYTES}'")
endif()
add_compile_definitions(NELTO_MAX_INPUT_BYTES=${NELTO_MAX_INPUT_BYTES}ull)
