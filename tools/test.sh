#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, then runs
# every test again (the widget tests too, offscreen) under AddressSanitizer and UBSan, and
# each fuzz harness for a few seconds from its kept corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"

export QT_QPA_PLATFORM=offscreen

bash "$root/tools/build.sh" "$root/build-ci" -DZENTREL_WERROR=ON
ctest --test-dir "$root/build-ci" --output-on-failure -j"${JOBS:-$(nproc)}"

bash "$root/tools/build.sh" "$root/build-asan" -DZENTREL_WERROR=ON -DZENTREL_SANITIZE=ON \
    -DZENTREL_CORE_ONLY=OFF -DZENTREL_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"${JOBS:-$(nproc)}"

bash "$root/tools/fuzz.sh" 5
