# test_precompile_headers(TARGET HEADER...): precompiles the headers for the test program TARGET,
# together with tests/support/QtPrinters.h, which every test file sees. gcc uses a precompiled
# header only when no other header comes before it, so the printers go into it; where precompiled
# headers are off (CMAKE_DISABLE_PRECOMPILE_HEADERS) they are forced in.
function(test_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN} [["support/QtPrinters.h"]])
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  endif()
endfunction()
