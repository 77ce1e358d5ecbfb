# Sourced by scripts/check-sanitizers and scripts/fuzz: the one build of everything with clang
# 14 under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, with the fuzzer's
# coverage, so that the sanitized tests and the fuzz targets share their objects. It lives in
# build-sanitize/ (VESSA_SANITIZE_BUILD_DIR chooses another).

sanitize_build=${VESSA_SANITIZE_BUILD_DIR:-build-sanitize}

# Every sanitized program, the tests the build lists and the tools it runs included, reports
# with source lines and fails on any finding; leaks that are not ours are suppressed.
# Allocations are traced through the libraries' own frames (they keep no frame pointers), so
# that each suppression can name the library function that leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# Installs clang's tools and sanitizer runtimes, then configures the build (warnings are
# errors, as in the test build). -O1 keeps the build and the tests quick; line tables are
# enough for the reports' stacks.
configure_sanitize_build() {
  scripts/install-deps clang-14 libclang-rt-14-dev
  source scripts/compiler-cache.sh
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$sanitize_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVESSA_BUILD_FUZZ=ON -DVESSA_BUILD_BENCH=OFF -DVESSA_WERROR=ON >/dev/null
}
