#!/usr/bin/env bash
# The install tree and the Debian package.
#
# Installs the build into a scratch prefix and checks the layout: the two
# programs, the sounds and web pages under share/vaskar-umbrel/, the desktop
# entry, the icon in every size, the AppStream metadata, the manual pages;
# desktop-file-validate and appstreamcli pass; the installed programs, started
# from another folder, answer --version and find their pages. Then packs the
# package with cpack, runs lintian (errors fail), lets apt resolve its
# dependencies (a simulation), installs it with dpkg into a root of its own,
# starts the game from there under Xvfb and removes the package, which must
# leave nothing behind.
#
# usage: install_and_package.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "install_and_package: $*" >&2; exit 1; }

# --- the install tree
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$out/install.log"
for file in bin/vaskar-umbrel bin/vaskar-headless \
            share/vaskar-umbrel/Sound/Launcher.mp3 share/vaskar-umbrel/Sound/LinkSound.wav \
            share/vaskar-umbrel/web/index.html share/vaskar-umbrel/web/style.css \
            share/vaskar-umbrel/web/vaskarumbrel/makingof.html share/vaskar-umbrel/web/pictures/screenshot.png \
            share/applications/vaskar-umbrel.desktop share/metainfo/org.tallowmoth.VaskarUmbrel.metainfo.xml \
            share/man/man6/vaskar-umbrel.6.gz share/man/man6/vaskar-headless.6.gz \
            share/doc/vaskar-umbrel/copyright share/doc/vaskar-umbrel/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "the install tree lacks $file"
done
sounds=$(find "$prefix/share/vaskar-umbrel/Sound" -type f | wc -l)
[ "$sounds" -eq 22 ] || fail "the install tree holds $sounds sound files, not 22"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vaskar-umbrel.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  got=$(identify -format '%wx%h' "$icon")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
desktop-file-validate "$prefix/share/applications/vaskar-umbrel.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tallowmoth.VaskarUmbrel.metainfo.xml" ||
  fail "appstreamcli validate failed"
zcat "$prefix/share/man/man6/vaskar-umbrel.6.gz" | grep -q "F11" || fail "the manual page does not list F11"

# The installed programs, started from another folder, find their own data.
cd "$scratch"
"$prefix/bin/vaskar-umbrel" --version | grep -qx "vaskar-umbrel [0-9.]*" || fail "--version of the installed game"
"$prefix/bin/vaskar-umbrel" --help | grep -q "Usage: vaskar-umbrel" || fail "--help of the installed game"
printf 'click launcher 228 252\n' >"$scratch/making-of.script"
url=$("$prefix/bin/vaskar-headless" "$scratch/making-of.script" | sed -n 's/^url //p')
[ "$url" = "file://$prefix/share/vaskar-umbrel/web/vaskarumbrel/makingof.html" ] ||
  fail "the installed player opens '$url' for the making-of page"

# --- the package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/vaskar-umbrel_*.deb)
dpkg-deb --info "$deb" >"$out/package-info.txt"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libmpg123-0 libpng16-16 libsdl2-ttf-2.0-0 libzip4 libfontconfig1; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
dpkg-deb --contents "$deb" >"$out/package-contents.txt"
grep -q '\./usr/bin/vaskar-umbrel$' "$out/package-contents.txt" || fail "the package lacks /usr/bin/vaskar-umbrel"
lintian --fail-on error --no-tag-display-limit "$deb" >"$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt"; fail "lintian reports errors"; }
apt-get install -s --no-install-recommends "$deb" >"$out/apt-simulation.txt" 2>&1 ||
  { cat "$out/apt-simulation.txt"; fail "apt cannot resolve the package's dependencies"; }

# Installed into a root of its own, started under Xvfb, removed.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$out/dpkg-install.log"
[ -x "$root/usr/bin/vaskar-umbrel" ] || fail "dpkg did not install /usr/bin/vaskar-umbrel"
# The server picks a free display itself and writes its number: choosing one
# first raced the other tests that start X servers.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
display=:$(head -n 1 "$scratch/display")
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display SDL_AUDIODRIVER=dummy "$root/usr/bin/vaskar-umbrel" >"$out/game.log" 2>&1 &
game=$!
DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Vaskar Umbrel Launcher$' >/dev/null ||
  { kill "$game"; fail "the packaged game showed no launcher"; }
kill -TERM "$game"
wait "$game" || fail "the packaged game ended with status $? on SIGTERM"
dpkg --root="$root" --force-script-chrootless -r vaskar-umbrel >"$out/dpkg-remove.log"
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -type d | head -5)
[ -z "$left" ] || fail "removing the package left files behind: $left"
echo "install tree, desktop entry, metadata, package and lintian: ok"
