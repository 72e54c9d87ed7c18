# Shared by ./scripts/play and ./scripts/test: packages, configure, build.
# Sourced, not run. Settings: MIREKKO_BUILD_DIR (default build),
# MIREKKO_JOBS (default: the cores, at most 4).

MIREKKO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${MIREKKO_BUILD_DIR:-$MIREKKO_ROOT/build}

# What a fresh Debian 12 needs to build, test and play the game.
MIREKKO_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libstb-dev libfontconfig-dev \
libgl1-mesa-dev libgl1-mesa-dri libcurl4-openssl-dev libsecret-1-dev libinih-dev libgtest-dev \
libbenchmark-dev fonts-ipafont-gothic xvfb xauth"

say() { printf '%s\n' "$*" >&2; }

ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "note: no dpkg here; these scripts set up Debian 12. Install the equivalents of:"
    say "  $MIREKKO_PACKAGES"
    return 0
  fi
  missing=""
  for p in $MIREKKO_PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    say "Installing:$missing"
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $missing || {
      say "error: the package installation failed"
      exit 1
    }
  else
    say "These packages are missing. Install them with:"
    say "  sudo apt-get install -y$missing"
    say "then run $0 again."
    exit 1
  fi
}

build_jobs() {
  if [ -n "${MIREKKO_JOBS:-}" ]; then
    echo "$MIREKKO_JOBS"
    return
  fi
  n=$(nproc 2>/dev/null || echo 2)
  # Each C++ job needs about a gigabyte; more than four rarely pays off here.
  [ "$n" -gt 4 ] && n=4
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}

configure_and_build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$MIREKKO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || {
      say "error: configuring the build failed (see above)"
      exit 1
    }
  fi
  ninja -C "$BUILD_DIR" -j "$(build_jobs)" "$@" || {
    say "error: the build failed (see above)"
    exit 1
  }
}

have_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}
