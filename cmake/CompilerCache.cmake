# Compilations go through ccache when it is installed. Its settings travel with each compile
# command, not with the shell that started the build, so a plain `cmake --build` hits the cache as
# the build scripts do, and a fresh clone in another folder finds what an earlier clone left in
# ~/.cache/ccache:
# - paths inside the source tree are hashed relative to it (BASEDIR), the build folder not at all;
# - precompiled headers need pch_defines,time_macros; a freshly checked-out header would otherwise
#   stop the direct lookup (include_file_mtime,include_file_ctime);
# - clang puts the PCH header behind -Xclang by its absolute path, which ccache does not make
#   relative: that argument is left out of the hash (the header's contents are hashed as ever), and
#   the PCH carries no timestamps, so one built in another clone loads here.
option(RUROZORER_COMPILER_CACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(NOT RUROZORER_COMPILER_CACHE OR NOT CCACHE_PROGRAM)
  return()
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
  CCACHE_NOHASHDIR=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  CCACHE_IGNOREOPTIONS=${CMAKE_BINARY_DIR}/CMakeFiles/*
  ${CCACHE_PROGRAM})

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -fno-validate-pch)
endif()
