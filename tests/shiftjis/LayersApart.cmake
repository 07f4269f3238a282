# cmake -DSOURCE_DIR=... -P LayersApart.cmake
# Fails when a lower layer includes a higher one. The layers, lowest first: the text library
# (shiftjis/), the engine (engine/; its parts in matcher/, searcher/ and sink/ see neither of the
# two runs above them), then the layers with Qt. Each C++ file is read for its #include "..." lines.
set(higher_than_text engine platform progman app kit mainwin setup tools cli)
set(higher_than_engine platform progman app kit mainwin setup tools cli)
set(failed 0)

function(check_files sources pattern what)
  foreach(source IN LISTS sources)
    if(NOT EXISTS ${source})
      continue()
    endif()
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        message(SEND_ERROR "${shown} includes ${what}: ${line}")
        set(failed 1)
      endif()
    endforeach()
  endforeach()
  set(failed ${failed} PARENT_SCOPE)
endfunction()

function(check_folder folder pattern what)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  check_files("${sources}" "${pattern}" "${what}")
  set(failed ${failed} PARENT_SCOPE)
endfunction()

list(JOIN higher_than_text "|" above_text)
list(JOIN higher_than_engine "|" above_engine)
check_folder(shiftjis "^#include \"(${above_text})/" "a layer above the text library")
check_folder(engine "^#include \"(${above_engine})/" "a layer above the engine")
set(run "^#include \"(engine/)?(KeywordSearch|ThreadSearch)\\.h\"")
foreach(part matcher searcher sink)
  check_folder(engine/${part} "${run}" "a run above its parts")
endforeach()
# The parts both runs share that stand beside them.
check_files("${SOURCE_DIR}/engine/Workers.h;${SOURCE_DIR}/engine/EntryRun.h;${SOURCE_DIR}/engine/FilePass.h;${SOURCE_DIR}/engine/RunTypes.h"
  "${run}" "a run above its parts")
if(failed)
  message(FATAL_ERROR "a lower layer depends on a higher one")
endif()
message(STATUS "every layer includes only itself and the layers below it")
