# Sourced by the scripts that configure a build: compiler_cache holds the CMake arguments that
# put ccache in front of the compiler when it is installed, so that a clean build, a build in
# another directory or of another branch compiles only what no earlier build compiled. Without
# ccache they name no launcher, so a build directory made where ccache was keeps working
# where it is not. A launcher named in CMAKE_CXX_COMPILER_LAUNCHER is used instead.
#
#   cmake -S . -B build "${compiler_cache[@]}" …
#
# ccache is no dependency of the build; `scripts/install-deps ccache` installs it.

if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
elif command -v ccache >/dev/null; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to the build directory, and the build
  # directory itself is not hashed, so a fresh clone in another folder (as CI makes) finds
  # what an earlier checkout compiled.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd -P)}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
else
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
