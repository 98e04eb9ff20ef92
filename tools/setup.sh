#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test; skips what is there.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev googletest
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libqscintilla2-qt6-dev libpcre2-dev
    xvfb xauth fonts-dejavu-core adwaita-icon-theme
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
