#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test; skips what is there.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev googletest
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libqscintilla2-qt6-dev
    # regular expressions and case-insensitive search on UTF-8 text
    libpcre2-dev
    # Spell Check: the Hunspell library, and the English dictionary a new program folder's
    # "spell" folder is seeded from (and the spelling tests use)
    libhunspell-dev hunspell-en-us
    xvfb xauth fonts-dejavu-core adwaita-icon-theme
    # the end-to-end tests: window manager, real X input, the accessibility bus to find
    # controls on the screen, screenshots of failures
    openbox xdotool x11-utils python3 python3-pyatspi at-spi2-core dbus imagemagick
    # ... the clipboard as other programs see it, and keyboard layouts with letters beyond ASCII
    xclip x11-xkb-utils xkb-data
    # the printing tests read the PDF files the print engine writes (pdftotext)
    poppler-utils
    # Options › File Associations sets the desktop's default application with xdg-mime (the
    # association tests run it in private folders)
    xdg-utils

    clang libclang-rt-14-dev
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
