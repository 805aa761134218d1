#!/usr/bin/env bash
# Builds the packages twice from the committed HEAD, in two fresh folders, one after the other
# (so at different times) and with different umasks, and compares them byte for byte:
#   deb       build*/imaview_<version>_<arch>.deb
#   windows   build-windows/imaview-<version>-win64.zip and its -setup.exe
# Only what the packages hold is built, not the tests. Nothing outside the two folders, which
# are removed at the end, is touched.
# usage: reproducible-check.sh deb|windows...
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
(($# > 0)) || { echo "usage: $0 deb|windows..." >&2; exit 2; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
commit="$(git -C "$source_dir" rev-parse HEAD)"
echo "reproducible-check: $commit"

# build_deb <folder>: a fresh copy of the commit and its package, by CPack as `make package`
# makes it, with the umask 022 Debian's tools use for the .deb's own members.
build_deb() {
  cmake -S "$1" -B "$1/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$1.log" 2>&1 &&
    cmake --build "$1/build" --target imaview imaview_icon imaview_debian_docs >>"$1.log" 2>&1 &&
    (cd "$1/build" && umask 022 && cpack >>"$1.log" 2>&1) || { tail -n 30 "$1.log" >&2; fail "the build in $1 failed"; }
}
# build_windows <folder>: the same for the Windows packages, as `make package-windows`.
build_windows() {
  (cd "$1" && cmake --preset windows >"$1.log" 2>&1 &&
    cmake --build --preset windows --target imaview imaview_windows_icon >>"$1.log" 2>&1 &&
    bash scripts/package-windows.sh build-windows >>"$1.log" 2>&1) ||
    { tail -n 30 "$1.log" >&2; fail "the Windows build in $1 failed"; }
}

for kind in "$@"; do
  case "$kind" in
    deb) files=("build/imaview_*.deb") ;;
    windows) files=("build-windows/imaview-*-win64.zip" "build-windows/imaview-*-win64-setup.exe") ;;
    *) fail "unknown package kind $kind" ;;
  esac
  first="$work/$kind-first"
  second="$work/elsewhere/$kind-second"
  for folder in "$first" "$second"; do
    mkdir -p "$folder"
    git -C "$source_dir" archive "$commit" | tar -x -C "$folder"
  done
  (umask 022 && "build_$kind" "$first")
  (umask 002 && "build_$kind" "$second")
  for pattern in "${files[@]}"; do
    # shellcheck disable=SC2206 # the pattern is meant to expand
    a=("$first"/$pattern) b=("$second"/$pattern)
    [[ -f "${a[0]}" && -f "${b[0]}" ]] || fail "no $pattern was built"
    cmp "${a[0]}" "${b[0]}" || fail "$(basename "${a[0]}") differs between the two builds"
    echo "reproducible-check: $(basename "${a[0]}") is the same in both builds ($(sha256sum <"${a[0]}" | cut -c1-16))"
  done
  rm -rf "$first" "$second"
done
