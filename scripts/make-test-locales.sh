#!/usr/bin/env bash
# Compiles the locales the tests run under (a comma as the decimal separator, as on the users' PCs)
# into a folder of the build, so that no system-wide locale needs to be installed: the tests find
# them through LOCPATH. Needs Debian's `locales` (the sources in /usr/share/i18n).
set -euo pipefail
folder=${1:?usage: make-test-locales.sh FOLDER}
mkdir -p "$folder"
for name in ru_RU de_DE; do
  target="$folder/$name.UTF-8"
  [ -f "$target/LC_NUMERIC" ] && continue
  # localedef warns (exit 1) about harmless conformance details; the compiled files are what counts.
  localedef -i "$name" -f UTF-8 "$target" 2>/dev/null || true
  if [ ! -f "$target/LC_NUMERIC" ]; then
    echo "make-test-locales: cannot compile $name.UTF-8 (is Debian's locales package installed?)" >&2
    exit 1
  fi
done
echo "test locales in $folder: $(ls "$folder" | tr '\n' ' ')"
