# cmake -DIN=<file> -DOUT=<file> [-DBOM=ON] -P crlf.cmake
# Copies a text file with CR LF line ends for Windows (a CR LF already there
# stays one), optionally led by the UTF-8 byte-order mark.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  string(PREPEND text "${bom}")
endif()
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
