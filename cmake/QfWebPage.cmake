# Copies the page's files from SOURCE into OUTPUT beside the built game. page.js.in gets the
# sizes of the game's files (for the loading bar); sw.js.in the list of files to cache and a
# version made from their contents, so a new build replaces the old cache and an unchanged one
# keeps it.
file(GLOB page_files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(REMOVE_ITEM page_files "sw.js.in" "page.js.in")
foreach(name ${page_files})
  configure_file("${SOURCE}/${name}" "${OUTPUT}/${name}" COPYONLY)
endforeach()

foreach(name quayforge.js quayforge.wasm quayforge.data)
  if(NOT EXISTS "${OUTPUT}/${name}")
    message(FATAL_ERROR "${OUTPUT}/${name} is missing")
  endif()
endforeach()
file(SIZE "${OUTPUT}/quayforge.wasm" QF_WASM_BYTES)
file(SIZE "${OUTPUT}/quayforge.data" QF_DATA_BYTES)
configure_file("${SOURCE}/page.js.in" "${OUTPUT}/page.js" @ONLY)

set(served ${page_files} page.js quayforge.js quayforge.wasm quayforge.data)
set(digest "")
foreach(name ${served})
  file(SHA256 "${OUTPUT}/${name}" hash)
  string(APPEND digest "${hash}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 QF_CACHE_VERSION)
set(QF_CACHE_FILES "  \"./\",\n")
foreach(name ${served})
  string(APPEND QF_CACHE_FILES "  \"${name}\",\n")
endforeach()
configure_file("${SOURCE}/sw.js.in" "${OUTPUT}/sw.js" @ONLY)
