#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  googletest libgtest-dev libbenchmark-dev
  juce-modules-source-data libexpat1-dev rapidjson-dev
  # The editor draws with cairo through xcb, its texts in DejaVu Sans; its tests run their
  # own X server and move the pointer through XTEST.
  libcairo2-dev libxcb1-dev fonts-dejavu-core xvfb libx11-dev libxtst-dev
  # The Windows build: cross compiler, wine to run its tests, dpkg-dev to unpack
  # the expat source package it builds from.
  g++-mingw-w64-x86-64 wine dpkg-dev
  # The fuzz harnesses: clang with libFuzzer and its sanitizer run-times, and the
  # symbolizer that names source lines in their reports.
  clang libclang-rt-14-dev llvm-14
  # The tests again on an emulated processor without AVX and FMA (tools/test_emulated.sh).
  qemu-user
)
sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Windows build compiles expat from Debian's source package, which needs a deb-src entry.
if ! apt-cache showsrc expat 2>/dev/null | grep '^Package: expat' >/dev/null; then
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    $sudo tee /etc/apt/sources.list.d/tovek-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  $sudo apt-get update -q
fi
