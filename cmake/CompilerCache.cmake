# Compilations go through ccache when it is installed. Its settings travel with each compile
# command, not with the shell that started the build, so a plain `cmake --build` hits the cache as
# the build scripts do, and a fresh clone in another folder finds what an earlier clone left in
# ~/.cache/ccache:
# - paths inside the source tree are hashed relative to it (BASEDIR), the build folder not at all;
# - precompiled headers need pch_defines,time_macros; a freshly checked-out header would otherwise
#   stop the direct lookup (include_file_mtime,include_file_ctime);
# - clang: a precompiled header is made in each clone, never taken from the cache, and the files
#   compiled with it are hashed with a checksum of what it was made from rather than the PCH itself
#   (cmake/CompileThroughCache.sh says why). CMake's -Xclang -include of the PCH header names it by
#   an absolute path ccache does not make relative; -include-pch alone loads it all the same.
option(RUROZORER_COMPILER_CACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(NOT RUROZORER_COMPILER_CACHE OR NOT CCACHE_PROGRAM)
  return()
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
  CCACHE_NOHASHDIR=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  CCACHE_PCH_EXTSUM=true
  bash ${CMAKE_CURRENT_LIST_DIR}/CompileThroughCache.sh ${CCACHE_PROGRAM})

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()
