#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run Tesselvo.
set -euo pipefail

packages=(
  cmake g++ clang make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth
  # scripts/check-formats.sh: ANSI art and HTML seen by programs we did not write
  ansilove chromium-headless-shell
  # sending to IRC, and its tests against a real server and client
  qtkeychain-qt6-dev openssl ngircd weechat-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
