# shellcheck shell=bash
# What the scripts share; sourced, never run.

# The architectures of scripts/architectures, one a line.
lifespan_architectures() {
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/architectures" | awk '{print $1}'
}

# The architectures of scripts/architectures whose .deb is cross-built: those
# that this Debian release has (known without the package lists, which a
# fresh machine may not have read yet).
lifespan_deb_architectures() {
  local release
  # shellcheck source=/dev/null
  release=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/architectures" |
    awk -v release="$release" '$3 <= release + 0 {print $1}'
}

# The cross compilers of scripts/architectures, one a line.
lifespan_cross_packages() {
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/architectures" | awk '{print $2}'
}

# Where the build tree \$1 keeps the program, with the suffix \$2 (.exe).
lifespan_program() {
  echo "$1/lifespan${2:-}"
}

# Builds and tests use every core unless told otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
