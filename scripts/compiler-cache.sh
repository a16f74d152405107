# Sourced by the build scripts: sets COMPILER_CACHE_OPTION to the CMake option that puts ccache
# before the compiler, and the ccache settings that let clones in other folders and the
# precompiled headers hit the cache.
COMPILER_CACHE_OPTION=""
if command -v ccache >/dev/null 2>&1; then
  COMPILER_CACHE_OPTION="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
fi
