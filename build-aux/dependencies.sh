#!/bin/sh
# Makes sure what a build needs is installed, before CMake looks for it:
#   build-aux/dependencies.sh build   the programs (compiler, CMake, zlib, JSON)
#   build-aux/dependencies.sh test    the same and GoogleTest with GoogleMock
#   build-aux/dependencies.sh package the same as build, and what CPack takes
#                                     to make a Debian package (file and
#                                     dpkg-shlibdeps)
# Run as root on Debian or Ubuntu it installs what is missing with apt-get
# (as a fresh CI machine needs); anywhere else it prints the one command that
# installs it with apt, dnf or Homebrew and fails, rather than leaving CMake
# to fail with errors that name no package.
set -eu

want=${1:-build}
compiler=${CXX:-c++}
missing=""  # the words below, one per missing piece

# Whether the compiler finds <header> (Homebrew's headers are outside the
# compiler's own search path, but CMake finds them there).
has_header() {
  extra=""
  if command -v brew >/dev/null 2>&1; then extra="-I$(brew --prefix)/include"; fi
  printf '#include <%s>\n' "$1" | "$compiler" $extra -x c++ -E - >/dev/null 2>&1
}

command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
if ! command -v "$compiler" >/dev/null 2>&1; then
  # Without a compiler no header can be looked for: name them all.
  missing="$missing compiler"
  has_header() { false; }
fi
has_header zlib.h || missing="$missing zlib"
has_header nlohmann/json.hpp || missing="$missing json"
if [ "$want" = test ]; then
  has_header gtest/gtest.h || missing="$missing gtest"
  has_header gmock/gmock.h || missing="$missing gmock"
fi
if [ "$want" = package ]; then
  command -v file >/dev/null 2>&1 || missing="$missing file"
  command -v dpkg-shlibdeps >/dev/null 2>&1 || missing="$missing dpkg-dev"
fi
[ -z "$missing" ] && exit 0

# The package that holds each piece, for each package manager.
packages() {  # manager
  list=""
  for piece in $missing; do
    case "$1:$piece" in
      apt:compiler) list="$list g++" ;;
      apt:cmake) list="$list cmake" ;;
      apt:zlib) list="$list zlib1g-dev" ;;
      apt:json) list="$list nlohmann-json3-dev" ;;
      apt:gtest) list="$list libgtest-dev" ;;
      apt:gmock) list="$list libgmock-dev" ;;
      apt:file | dnf:file) list="$list file" ;;
      apt:dpkg-dev | dnf:dpkg-dev) list="$list dpkg-dev" ;;
      dnf:compiler) list="$list gcc-c++" ;;
      dnf:cmake) list="$list cmake" ;;
      dnf:zlib) list="$list zlib-devel" ;;
      dnf:json) list="$list json-devel" ;;
      dnf:gtest) list="$list gtest-devel" ;;
      dnf:gmock) list="$list gmock-devel" ;;
      brew:compiler) ;;  # Apple's, from: xcode-select --install
      brew:cmake) list="$list cmake" ;;
      brew:zlib) list="$list zlib" ;;
      brew:json) list="$list nlohmann-json" ;;
      brew:gtest | brew:gmock) list="$list googletest" ;;
      brew:dpkg-dev) list="$list dpkg" ;;
    esac
  done
  echo "$list" | tr ' ' '\n' | awk 'NF && !seen[$0]++' | tr '\n' ' ' | sed 's/ $//'
}

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing what the build needs: $(packages apt)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # shellcheck disable=SC2046
  apt-get install -y --no-install-recommends $(packages apt)
  exit 0
fi

echo "The build needs packages that are not installed:$missing. Install them with one of:"
echo "  Debian, Ubuntu:  sudo apt-get install $(packages apt)"
echo "  Fedora:          sudo dnf install $(packages dnf)"
if [ -n "$(packages brew)" ]; then
  echo "  macOS:           brew install $(packages brew)"
fi
case " $missing " in
  *" compiler "*) echo "  (macOS: the compiler comes with: xcode-select --install)" ;;
esac
exit 1
