#!/usr/bin/env bash
# Installs what Pelmoro needs to build, run and test on Debian 12, and nothing
# that is already there: apt packages first, then the pinned npm font package.
# Quick when everything is present. Called by ./run.sh and ./test.sh.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

apt_packages=(
    juce-modules-source cmake g++ make pkg-config ccache lld python3
    libgtest-dev libbenchmark-dev
    xvfb x11-utils xauth xdotool
    libxml2-utils
    clang libclang-rt-14-dev
    fonts-roboto-unhinted fonts-dejavu-core
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_apt_packages() {
    local package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || echo "$package"
    done
}

wanted=("${apt_packages[@]}")
if ! command -v npm >/dev/null 2>&1; then
    wanted+=(npm)
fi

mapfile -t missing < <(missing_apt_packages "${wanted[@]}")
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing apt packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Roboto Mono comes from npm, pinned by package-lock.json.
font_marker="$repo_root/node_modules/@expo-google-fonts/roboto-mono/package.json"
if [ ! -f "$font_marker" ] || [ "$repo_root/package-lock.json" -nt "$font_marker" ]; then
    echo "Installing the npm font package"
    (cd "$repo_root" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    touch "$font_marker"
fi
