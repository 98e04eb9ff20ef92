#!/usr/bin/env bash
# Builds the fuzz harnesses in a clang tree of their own and runs each for a while from the
# kept corpus:  tools/fuzz.sh [seconds per harness] [harness...]   (default 5 s, all of them)
# New inputs go to build-fuzz/corpus/<harness>; a failing input to build-fuzz/artifacts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
shift || true
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTREL_FUZZ=ON -DZENTREL_WERROR=ON >/dev/null
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    harnesses=(settings_file language_file text_decoding key_string instance_message
        search_pattern macro_file resource_files compute word_list styles_and_entries)
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${harnesses[@]/%/_fuzzer}"

mkdir -p "$build/artifacts"
for name in "${harnesses[@]}"; do
    work="$build/corpus/$name"
    mkdir -p "$work" "$root/fuzz/corpus/$name"
    echo "== $name: $seconds s"
    # A fixed seed: the same run each time from the same corpus. Leaks are checked too.
    "$build/fuzz/${name}_fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$work" "$root/fuzz/corpus/$name" 2>&1 |
        grep -E "^(Done|stat::number_of_executed_units|INFO: seed corpus|==|SUMMARY)|check failed|ERROR" ||
        true
    # grep hides the progress lines; the harness's own status decides.
    if [ "${PIPESTATUS[0]}" -ne 0 ]; then
        echo "$name found a failing input: see $build/artifacts" >&2
        exit 1
    fi
done
