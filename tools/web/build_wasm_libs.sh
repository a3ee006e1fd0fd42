#!/usr/bin/env bash
# Builds zlib and libzip for WebAssembly from Debian's own source packages
# and prints the prefix they are installed under. The builds are kept in the
# user's cache folder, keyed by the source versions of the libraries the
# desktop game links (zlib1g-dev, libzip-dev), so they are made once per
# version and shared by every checkout on the machine.
#
# The sources are fetched with apt-get source through a private source list,
# with apt state and cache folders of its own: the system's apt configuration
# is left as it is.
set -euo pipefail

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/vaskar-umbrel/wasm-libs"
version_of() { dpkg-query -W -f='${source:Version}' "$1"; }
zlib_version="$(version_of zlib1g-dev)"
libzip_version="$(version_of libzip-dev)"
key="zlib-${zlib_version//[:~]/_}-libzip-${libzip_version//[:~]/_}"
prefix="$cache_root/$key"
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "$cache_root.work.XXXXXX" 2>/dev/null || { mkdir -p "$(dirname "$cache_root")" && mktemp -d "$cache_root.work.XXXXXX"; })"
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
echo "build_wasm_libs: building zlib $zlib_version and libzip $libzip_version for wasm into $prefix" >&2

# A private apt: the system's deb lines become deb-src lines.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
{
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
  fi
} > "$apt_dir/sources.list.d/debian-src.sources"
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt_dir/sources.list" || true
else
  : > "$apt_dir/sources.list"
fi
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" update -qq >> "$log" 2>&1 || { cat "$log" >&2; exit 1; }

sources="$work/src"
mkdir -p "$sources"
fetch() {  # PACKAGE VERSION: the version the desktop links, or the archive's own when it has moved on
  (cd "$sources" && { apt-get "${apt_options[@]}" source -qq "$1=$2" || apt-get "${apt_options[@]}" source -qq "$1"; }) \
    >> "$log" 2>&1 || { cat "$log" >&2; exit 1; }
}
fetch zlib "$zlib_version"
fetch libzip "$libzip_version"

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emulator="-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
build() {  # SOURCE-DIR BUILD-DIR CMAKE-OPTIONS...
  local source="$1" build="$2"
  shift 2
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" \
    "$emulator" -DBUILD_SHARED_LIBS=OFF "$@" >> "$log" 2>&1 &&
    cmake --build "$build" -j2 >> "$log" 2>&1 &&
    cmake --install "$build" >> "$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
}
zlib_source="$(find "$sources" -maxdepth 1 -type d -name 'zlib-*' | head -1)"
libzip_source="$(find "$sources" -maxdepth 1 -type d -name 'libzip-*' | head -1)"
# Debian's zlib source leaves out the files its CMake build names for
# Windows: build it with its own configure script, the static library only.
(cd "$zlib_source" && emconfigure ./configure --static --prefix="$work/prefix" && emmake make -j2 libz.a &&
  emmake make install) >> "$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
build "$libzip_source" "$work/build-libzip" -DZLIB_LIBRARY="$work/prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$work/prefix/include" \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
  -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

# Made whole, then moved into place: two builds may share the cache.
{ echo "zlib $(basename "$zlib_source")"; echo "libzip $(basename "$libzip_source")"; } > "$work/prefix/done"
mkdir -p "$cache_root"
if [ ! -f "$prefix/done" ]; then
  rm -rf "$prefix"
  mv "$work/prefix" "$prefix"
fi
echo "$prefix"
