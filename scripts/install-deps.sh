#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the game: the compilers and
# libraries, python3 for the tools, a headless JDK for the Java host test, and clang with
# its libFuzzer runtime for the fuzz targets.
set -euo pipefail
# python3-pil and the two font packages make the placeholder art pack (tools/gen_artpack.py):
# DejaVu for Latin text and bitmap fonts, Droid Sans Fallback for Chinese.
packages=(cmake ninja-build g++ pkg-config libtinyxml2-dev rapidjson-dev
          libgtest-dev libgmock-dev libbenchmark-dev python3 clang libclang-rt-dev
          # the text-fit test: FreeType and the fonts of tools/fonts.tsv
          libfreetype-dev fonts-dejavu-core fonts-noto-cjk
          # the window and its screenshots
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-droid-fallback
          # the placeholder art pack
          python3-pil)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Any installed JDK will do (javac, java and jni.h); Debian's default one otherwise.
if ! command -v javac >/dev/null 2>&1; then
  missing+=(default-jdk-headless)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
