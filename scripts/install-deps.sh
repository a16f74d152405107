#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing, and any
# further packages named as arguments (the sanitizer and fuzz builds add clang). Chromium runs the
# browser page's tests.
set -euo pipefail
packages=(cmake ninja-build g++ ccache qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libgtest-dev
          fonts-liberation2 fonts-dejavu-core poppler-utils python3 qt6-translations-l10n libxlsxwriter-dev
          python3-openpyxl locales libcpp-httplib-dev libsodium-dev libssl-dev pkg-config openssl chromium "$@")
# The browser page is built, and the server's OpenAPI document validated, with node and npm
# (Debian's, or any newer ones already on PATH: a node from elsewhere brings its own npm, which
# Debian's package would conflict with).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
