#!/bin/sh
# ConfigureWithoutOpenSans.sh <source folder>: configures the project in a scratch folder with the
# font package's folder empty; the configuration must stop with one error, naming the package.
work="$(mktemp -d)"
mkdir "$work/fonts"
cmake -S "$1" -B "$work/build" -G Ninja -DVANTOR_OPEN_SANS_DIR="$work/fonts" >"$work/log" 2>&1
status=$?
errors="$(grep -c 'CMake Error' "$work/log")"
named="$(grep -c 'fonts-open-sans' "$work/log")"
cat "$work/log"
rm -rf "$work"
[ "$status" -ne 0 ] && [ "$errors" -eq 1 ] && [ "$named" -ge 1 ]
