#!/usr/bin/env bash
# The compiler launcher when ccache is on: CompileThroughCache.sh CCACHE COMPILER ARGUMENT...
# Every compile goes through ccache, except that of a clang precompiled header. A clang PCH records
# the absolute paths of the headers it is made from, and each file compiled with it lists them as
# its dependencies, so one made in another clone cannot serve this one. It is therefore always made
# here, and beside it goes PCH.sum, a checksum of what it was made from: the command line with the
# source tree's path taken out, and the content of every header it read. ccache hashes that file
# instead of the PCH (CCACHE_PCH_EXTSUM), so a file compiled with it is still served to any clone.
set -uo pipefail
set -f  # header paths are split on blanks below, never globbed
ccache=$1
shift
case " $* " in
  *" -emit-pch "*) ;;
  *) exec "$ccache" "$@" ;;
esac

pch=""
depfile=""
previous=""
for argument in "$@"; do
  case $previous in
    -o) pch=$argument ;;
    -MF) depfile=$argument ;;
  esac
  previous=$argument
done
# A checksum left from an earlier PCH must never stand for this one.
[ -n "$pch" ] && rm -f "$pch.sum"
"$@" || exit
[ -n "$pch" ] && [ -n "$depfile" ] || exit 0

# Any header that cannot be read (a path with a space, say) leaves no checksum: ccache then hashes
# the PCH itself, which is right but serves no other clone.
checksum() {
  local argument input
  for argument in "$@"; do printf '%s\n' "${argument//"${CCACHE_BASEDIR:-}"/.}"; done
  for input in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile"); do
    cat -- "$input" || return 1
  done
}
if sum=$(checksum "$@" | sha256sum); then
  printf '%s\n' "$sum" >"$pch.sum.part" && mv -f "$pch.sum.part" "$pch.sum"
fi
exit 0
