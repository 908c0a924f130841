# shellcheck shell=bash
# What the scripts share; sourced, never run.

# The usage of the script that sourced this (from the repository's top,
# where every script works): its opening comment, without the marks.
lifespan_usage() {
  awk 'NR == 1 || /^# shellcheck / {next} !/^#/ {exit}
    {sub(/^# ?/, ""); print}' "scripts/${0##*/}"
}

# Refuses the script's arguments, saying why (\$1) and where its usage is,
# and exits 2.
lifespan_refuse() {
  echo "${0##*/}: $1 (scripts/${0##*/} --help says how it is used)" >&2
  exit 2
}

# Reads the script's arguments, those after "--": answers -h or --help with
# the usage alone and exits 0; refuses any argument that none of the
# patterns before "--" matches (as case matches them). Whatever an argument
# means is the script's own.
lifespan_options() {
  local patterns=() argument pattern
  while [[ $1 != -- ]]; do
    patterns+=("$1")
    shift
  done
  shift
  for argument; do
    if [[ $argument == -h || $argument == --help ]]; then
      lifespan_usage
      exit 0
    fi
  done
  for argument; do
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # matched as a pattern
      [[ $argument == $pattern ]] && continue 2
    done
    lifespan_refuse "unknown argument: $argument"
  done
}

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
    bookworm | bookworm-base) echo "Debian 12 with its security updates" ;;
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

# Lays out in the folder \$2, afresh, the Debian source package of the
# release tarball \$1 with debian/ of the last commit beside its
# .orig.tar.gz, as an uploader makes it (stamped with SOURCE_DATE_EPOCH,
# which must be set), and prints its .dsc.
lifespan_debian_source() {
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
  (cd "$folder/$release" && dpkg-source -b . >/dev/null)
  rm -r "${folder:?}/$release"
  echo "$folder/${release/-/_}-1.dsc"
}

# The lintian gate of the source package and its .debs that Debian
# release \$1 (trixie, sid) builds, as lintian's options, one a line.
# Unstable's lintian moves every day: its errors and warnings fail, its
# information and pedantic tags are printed and fail nothing, since a new
# one is a reason for a commit, not a red gate. Debian 13's fails on errors
# and warnings, and passes over what is newer than it knows:
# Standards-Version 4.7.4 (4.7.3 made Priority optional, which it still
# asks for) and debian/watch's format 5.
lifespan_lintian_gate() {
  echo --pedantic
  echo --display-info
  echo --show-overrides
  echo --fail-on=error,warning
  [[ $1 == sid ]] ||
    echo --suppress-tags=newer-standards-version,recommended-field,missing-debian-watch-file-standard
}

# The lintian gate of the .debs that Debian release \$1 (bookworm,
# trixie) builds for the project's release: no tag at all, but the
# Priority field that Policy 4.7.3 made optional and Debian 12's lintian
# still asks for. It judges the .debs alone: their source package is
# unstable's to judge.
lifespan_deb_lintian_gate() {
  echo --pedantic
  echo --display-info
  echo --fail-on=error,warning,info,pedantic
  [[ $1 != bookworm ]] || echo --suppress-tags=recommended-field
}

# Builds the Debian source package \$3 with sbuild, as Debian's buildds
# build it, in chroot \$1 of scripts/chroot (in a user namespace of its own,
# as an unprivileged user, with no network), into the folder \$2; the
# chroot's own lintian checks, with its release's gate, all that was built
# (\$4 = source: sbuild's --run-lintian, lifespan_lintian_gate) or the .debs
# alone (\$4 = debs: lifespan_deb_lintian_gate). The options that follow
# are sbuild's. The chroot holds all that the build needs, so the build
# neither updates nor upgrades it. sbuild's log is \$2/sbuild.log;
# lifespan_sbuild_report says what it found.
lifespan_sbuild() {
  local name=$1 folder=$2 dsc=$3 judged=$4 suite=${1%%-*} tarball option
  local lintian=(--run-lintian) debs version
  shift 4
  tarball=$(scripts/chroot tarball "$name")
  if [[ $judged == source ]]; then
    while read -r option; do
      lintian+=("--lintian-opt=$option")
    done < <(lifespan_lintian_gate "$suite")
  else
    # Run in the build's session once it has built, with the .debs beside,
    # as one command split at its blanks, with no shell to expand a pattern.
    version=$(basename "$dsc" .dsc)
    version=${version#lifespan_}
    debs="%SBUILD_BUILD_DIR/lifespan_${version}_%SBUILD_HOST_ARCH.deb"
    debs+=" %SBUILD_BUILD_DIR/lifespan-dbgsym_${version}_%SBUILD_HOST_ARCH.deb"
    lintian=(--no-run-lintian "--finished-build-commands=lintian $(
      lifespan_deb_lintian_gate "$suite" | tr '\n' ' ')$debs")
  fi
  mkdir -p "$folder"
  SBUILD_CONFIG=$PWD/scripts/sbuildrc sbuild --chroot-mode=unshare \
    --chroot="$tarball" --dist="$(dpkg-parsechangelog -S Distribution)" \
    --no-apt-update --no-apt-upgrade --no-apt-distupgrade --arch-any \
    --no-arch-all --no-run-autopkgtest --no-run-piuparts "${lintian[@]}" \
    --nolog --build-dir="$folder" "$@" "$dsc" >"$folder/sbuild.log" 2>&1 </dev/null ||
    { tail -n 60 "$folder/sbuild.log" >&2
      echo "sbuild: $name: $(basename "$dsc") failed ($folder/sbuild.log)" >&2
      return 1; }
}

# Which sbuild built, as it names itself, and what the chroot's lintian,
# named with its version, found in the build of sbuild's log \$1.
lifespan_sbuild_report() {
  local lintian
  lintian="lintian $(grep -o ' lintian_[^ ]*' "$1" | cut -d_ -f2)"
  sbuild --version | sed -n 1p
  sed -En "/^(Running lintian|lintian --)/,/^I: (Lintian run|Finished running)/{
    /^[EWIPO]: lifespan/s/^/$lintian: /p}" "$1"
  sed -n "/^Lintian: skipped/d; s/^Lintian: \(.*\)/$lintian: \1/p" "$1"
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
