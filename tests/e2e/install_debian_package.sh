#!/usr/bin/env bash
# cpack makes the Debian package: its name, its control fields, its files, and no error
# from lintian (its warnings are printed).
source "$(dirname "$0")/install_lib.sh"
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done

cpack -G DEB -B "$scratch" --config "$PK_BUILD_DIR/CPackConfig.cmake" >"$scratch/log" 2>&1 ||
  { cat "$scratch/log" >&2; fail "cpack failed"; finish; }
version=$("$PK_BINARY" --version | awk '{print $3}')
package=$scratch/patchkeeper_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || { fail "no $package among: $(ls "$scratch")"; finish; }

control=$(dpkg-deb --field "$package")
[[ $control == *"Package: patchkeeper"* ]] || fail "control: $control"
# Worked out from the program by dpkg-shlibdeps: the C library at least.
grep -q '^Depends:.*libc6' <<<"$control" || fail "no libc6 in Depends: $control"
# A short description and a long one below it.
(($(sed -n '/^Description:/,$p' <<<"$control" | wc -l) > 3)) || fail "description: $control"

files=$(dpkg-deb --contents "$package" | awk '{print $6}')
for path in ./usr/bin/pkeeper ./usr/share/man/man1/pkeeper.1.gz \
  ./usr/share/bash-completion/completions/pkeeper ./usr/share/doc/patchkeeper/copyright \
  ./usr/share/doc/patchkeeper/changelog.gz ./usr/share/doc/patchkeeper/DEMO.PBK; do
  grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done

command -v lintian >/dev/null || { echo "lintian is not installed"; finish; exit 77; }
if ! lintian --fail-on error "$package" >"$scratch/lintian" 2>&1; then
  fail "lintian: $(cat "$scratch/lintian")"
fi
cat "$scratch/lintian"
finish
