#!/bin/sh
# linux_depends.sh PROGRAM OUT: the Depends line of a package holding
# PROGRAM, as dpkg-shlibdeps gives it (it wants a source package around it).
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: kelm\n\nPackage: kelm\nArchitecture: any\n' >"$work/debian/control"
program=$(realpath "$1")
(cd "$work" && dpkg-shlibdeps -O -e"$program" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p' >"$2"
test -s "$2"
