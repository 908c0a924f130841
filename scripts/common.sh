# shellcheck shell=bash
# What the scripts share; sourced, never run.

# The rows of scripts/architectures, its comments left out.
lifespan_architecture_rows() {
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/architectures"
}

# The architectures of scripts/architectures, one a line.
lifespan_architectures() {
  lifespan_architecture_rows | awk '{print $1}'
}

# The architectures of scripts/architectures whose .deb is cross-built in
# the chroot \$1 of scripts/chroot, one a line.
lifespan_deb_architectures_of() {
  lifespan_architecture_rows | awk -v chroot="$1" '$3 == chroot {print $1}'
}

# The chroots of scripts/chroot that cross-build the architectures' .debs;
# the host's .deb is built in the first.
lifespan_deb_chroots() {
  echo bookworm
  lifespan_architecture_rows | awk '$3 != "bookworm" {print $3}' | sort -u
}

# The cross compilers of scripts/architectures, one a line.
lifespan_cross_packages() {
  lifespan_architecture_rows | awk '{print $2}'
}

# The qemu-user program that runs the code of architecture \$1 of
# scripts/architectures.
lifespan_qemu_of() {
  lifespan_architecture_rows | awk -v name="$1" '$1 == name {print $5}'
}

# The processor that qemu emulates for architecture \$1 of
# scripts/architectures, as its -cpu names it; nothing where qemu's own runs
# the code.
lifespan_qemu_cpu_of() {
  lifespan_architecture_rows | awk -v name="$1" '$1 == name && $6 != "-" {print $6}'
}

# What the chroot \$1 of scripts/chroot is, in a few words.
lifespan_chroot_description() {
  case $1 in
    bookworm) echo "Debian 12 with its security updates" ;;
    bookworm-point) echo "Debian 12's last point release, without security updates" ;;
    trixie*) echo "Debian 13 with its security updates" ;;
    sid*) echo "Debian unstable" ;;
  esac
}

# Waits for the processes \$@, all of them; fails if any failed.
wait_all() {
  local pid status=0
  for pid; do
    wait "$pid" || status=1
  done
  return "$status"
}

# This machine's Debian release, as its major version number (12, 13).
lifespan_debian_release() {
  (. /etc/os-release && echo "${VERSION_ID%%.*}")
}

# Where scripts/chroot keeps its chroots: outside the repository, shared by
# every clone and build tree of this user.
lifespan_chroot_cache() {
  echo "${LIFESPAN_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lifespan/chroots}"
}

# Lays out in the folder \$2, afresh, the Debian source tree of the release
# tarball \$1 with debian/ of the last commit beside its .orig.tar.gz, as
# a builder of scripts/chroot's chroots can build it (stamped with
# SOURCE_DATE_EPOCH, which must be set).
lifespan_debian_tree() {
  local tarball=$1 folder=$2 release
  release=$(basename "$tarball" .tar.gz)
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$tarball" "$folder/${release/-/_}.orig.tar.gz"
  tar -xzf "$tarball" -C "$folder"
  mkdir "$folder/$release/debian"
  git -c tar.umask=0022 archive HEAD:debian | tar -x -C "$folder/$release/debian"
  find "$folder/$release/debian" -exec touch --no-dereference \
    --date="@$SOURCE_DATE_EPOCH" {} +
  if ((EUID == 0)); then
    chown -R 1000:1000 "$folder"
  fi
}

# Makes the source release of the last commit (git archive, the dist target
# of Packaging.cmake) in a plain build tree in the folder \$1, the host's
# and without the tests; prints the tarball's path.
lifespan_source_release() {
  cmake -S . -B "$1" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$1" --target dist >/dev/null
  echo "$1"/packages/lifespan-*.tar.gz
}

# Where the build tree \$1 keeps the program, with the suffix \$2 (.exe).
lifespan_program() {
  echo "$1/lifespan${2:-}"
}

# Builds and tests use every core unless told otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
