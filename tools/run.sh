#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it, optionally on one file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build" --target zentrel
exec "$root/build/src/zentrel" "$@"
