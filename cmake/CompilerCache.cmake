# Compilations go through ccache when it is installed. Its settings travel with each compile
# command, not with the shell that started the build, so a plain `cmake --build` hits the cache as
# the build scripts do, and a fresh clone in another folder finds what an earlier clone left in
# ~/.cache/ccache:
# - paths inside the source tree are hashed relative to it (BASEDIR), the build folder not at all;
# - precompiled headers need pch_defines,time_macros; a freshly checked-out header would otherwise
#   stop the direct lookup (include_file_mtime,include_file_ctime);
# - clang: CMake names the PCH header by its absolute path behind -Xclang, where ccache does not
#   make it relative, so a fresh clone would miss. The PCH is built with the driver's own -include
#   instead (made relative; the PCH takes an extension the driver does not look for beside the
#   header, or it would load the previous one while building the next), without timestamps, with
#   the headers it was made from inside it, and loaded without checking them: a PCH from the cache
#   was made in another clone, whose folder may be gone by now, and Ninja rebuilds it whenever one
#   of those headers changes here.
option(RUROZORER_COMPILER_CACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(NOT RUROZORER_COMPILER_CACHE OR NOT CCACHE_PROGRAM)
  return()
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
  CCACHE_NOHASHDIR=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ${CCACHE_PROGRAM})

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_PCH_EXTENSION .clang-pch)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -fno-pch-timestamp
      -Xclang -fmodules-embed-all-files -include <PCH_HEADER>
      -x c++-header)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE> -Xclang -fno-validate-pch)
endif()
