#!/usr/bin/env bash
# Installs what the end-to-end benchmark needs: an X server, a window manager, key sending,
# screenshots, and SciTE as an editor to compare with (the program never uses it).
set -euo pipefail
packages=(xvfb xauth openbox xdotool x11-utils imagemagick scite)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
