#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Packages already present are skipped without touching apt.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config clang-format
  rapidjson-dev libsqlite3-dev tzdata
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libgl1-mesa-dri
  python3 python3-cairo fonts-dejavu-core sox lame
  xvfb xauth openjdk-17-jdk-headless valgrind clang-14 libclang-rt-14-dev
  emscripten libstb-dev chromium
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: packages ${missing[*]} are missing and sudo is not available; install them as root" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
