#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config python3
  # the reference values of the correctly rounded functions
  python3-mpmath
  libgtest-dev libgmock-dev libbenchmark-dev
  libedit-dev libncurses-dev
  clang libclang-rt-14-dev
  bc time locales tmux strace
  # the desktop front end, and the virtual desktop its tests run on
  qt6-base-dev libxcb1-dev fonts-dejavu-core
  xvfb xauth xdotool xclip dbus-daemon at-spi2-core python3-pyatspi
  # the desktop window on Wayland, and the compositor its test runs on
  qt6-wayland weston libweston-10-dev
  # the Debian packages and the checkers they pass
  dpkg-dev fakeroot file lintian desktop-file-utils appstream
  # the cross build for arm64, run under qemu-user, with the arm64 libraries it links (multiarch)
  g++-aarch64-linux-gnu qemu-user
  libncurses-dev:arm64 libedit-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libstdc++6:arm64
  # the page: the program compiled to WebAssembly, its tests under node and in a headless browser
  emscripten node-acorn nodejs googletest chromium
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Another install may be running and hold the package manager's locks. apt-get waits for dpkg's
# own lock when told to (DPkg::Lock::Timeout) but not for those of the package lists and the
# archives, so a command refused for a lock is tried again, for up to ten minutes.
apt_get() {
  local output
  for _ in $(seq 120); do
    output=$(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1) && return 0
    if ! grep -q "Could not get lock\|Unable to lock" <<<"$output"; then
      echo "$output" >&2
      return 1
    fi
    echo "install-deps: waiting for another install to end" >&2
    sleep 5
  done
  echo "$output" >&2
  return 1
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
fi

# Debian's nodejs comes without npm, which a node of another origin may bring along.
if ! command -v npm >/dev/null; then
  apt_get update -qq
  apt_get install -y -qq npm
fi

# The page's end-to-end tests drive the browser with puppeteer-core, exactly as the lock file
# says, and never download a browser of their own.
web_tests=tests/web
if [ ! -d "$web_tests/node_modules" ] || [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules" ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$web_tests" --ignore-scripts --no-audit --no-fund --loglevel=error
  touch "$web_tests/node_modules"
fi

# The locale tests run the engine under a German locale, whose decimal point is ",".
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not generate de_DE.UTF-8"
fi
