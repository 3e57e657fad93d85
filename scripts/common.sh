# Shared by the scripts in this folder: where things live and how to fail.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${VELUNTA_DEPS:-$root/.deps}
build=${VELUNTA_BUILD:-$root/build}
arches=(i686 x86_64)

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# The folder name of the static Qt prefix for an architecture.
qt_name() { case "$1" in i686) echo qt5-static-mingw32 ;; x86_64) echo qt5-static-mingw64 ;; esac; }
qt_prefix() { echo "$deps/$(qt_name "$1")"; }
