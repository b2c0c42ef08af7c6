#!/usr/bin/env bash
# Installs every Debian package that building Quorvel and running its tests need. Safe to run
# again: it installs only what is missing. Needs root (or sudo) when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    juce-modules-source fst-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libfreetype-dev libfontconfig1-dev fonts-dejavu-core
    libgtest-dev
    valgrind xvfb xauth time
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
