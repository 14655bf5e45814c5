#!/usr/bin/env bash
# cmake --install into a DESTDIR and into a plain prefix: every file where a Linux user
# looks for it, and the installed program runs from there.
source "$(dirname "$0")/install_lib.sh"

check_tree() {  # ROOT: the installed prefix as seen on disk
  local root=$1 path
  for path in bin/pkeeper share/man/man1/pkeeper.1 share/bash-completion/completions/pkeeper \
    share/doc/patchkeeper/README.md share/doc/patchkeeper/DEMO.PBK \
    share/doc/patchkeeper/copyright; do
    [[ -f $root/$path ]] || fail "$root: no $path"
  done
  [[ -x $root/bin/pkeeper ]] || fail "$root/bin/pkeeper is not executable"
  local help
  help=$("$root/bin/pkeeper" --help) || fail "$root: --help failed"
  [[ $help == *"Usage: pkeeper"* && $help == *"pkeeper list"* ]] || fail "$root: --help: $help"
  local listing
  listing=$("$root/bin/pkeeper" list "$root/share/doc/patchkeeper/DEMO.PBK") ||
    fail "$root: list of the demo bank failed"
  (($(wc -l <<<"$listing") == 16)) || fail "$root: the demo bank lists as: $listing"
  [[ $("$root/bin/pkeeper" --version) == "pkeeper (Patchkeeper) "* ]] || fail "$root: --version"
}

DESTDIR=$scratch/stage cmake --install "$PK_BUILD_DIR" --prefix /usr >"$scratch/log" 2>&1 ||
  fail "install into DESTDIR: $(cat "$scratch/log")"
check_tree "$scratch/stage/usr"
# Nothing lands outside DESTDIR's prefix.
stray=$(cd "$scratch/stage" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $stray ]] || fail "outside /usr: $stray"

cmake --install "$PK_BUILD_DIR" --prefix "$scratch/opt" >"$scratch/log" 2>&1 ||
  fail "install into a prefix: $(cat "$scratch/log")"
check_tree "$scratch/opt"
finish
