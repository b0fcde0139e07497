# cmake -DIN=<file> -DOUT=<file.gz> -P gzip.cmake
# Compresses as Debian wants it: gzip -9n (maximum compression, no file name
# and no time stamp, so that every build gives the same bytes).
find_program(GZIP gzip REQUIRED)
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${GZIP}" -9 -n -c "${IN}" OUTPUT_FILE "${OUT}.tmp" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}.tmp")
  message(FATAL_ERROR "gzip ${IN}: ${rc}")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")
