# Compilations go through ccache when it is installed. Its settings travel with each compile
# command, not with the shell that started the build, so a plain `cmake --build` hits the cache as
# the build scripts do, and a fresh clone in another folder finds what an earlier clone left in
# ~/.cache/ccache:
# - paths inside the source tree are hashed relative to it (BASEDIR), the build folder not at all;
# - precompiled headers need pch_defines,time_macros; a freshly checked-out header would otherwise
#   stop the direct lookup (include_file_mtime,include_file_ctime);
# - clang compiles without precompiled headers. A clang PCH records the absolute paths of the
#   headers it was made from, and every file compiled with it names those paths in its dependency
#   list: one made in another clone (served from the cache, or sharing nothing at all with this
#   clone's folder) would leave Ninja rebuilding those files on every run, or fail to load once that
#   clone is gone. A PCH made here could not be served to another clone either. Plain compiles are
#   served to any clone.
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
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()
