#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the game.
set -euo pipefail
# python3-pil and the two font packages make the placeholder art pack (tools/gen_artpack.py):
# DejaVu for Latin text and bitmap fonts, Droid Sans Fallback for Chinese.
packages=(cmake ninja-build g++ pkg-config libtinyxml2-dev rapidjson-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          python3 python3-pil fonts-dejavu-core fonts-droid-fallback)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
