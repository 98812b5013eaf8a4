# Convenience wrapper around CMake:
#   make            build build/varnok and build/varnok-format (nothing else)
#   make test       build and run every test through CTest (needs GoogleTest)
#   make sanitize   the same in build-sanitize/, with AddressSanitizer and UBSan
#   make record     write the transcripts' expectations anew from real runs
#                   (TRANSCRIPTS="add_fs slips": only those), for git diff
#   make demo       format a sample card and run the example job on it
#   make install    install the programs and manual pages (PREFIX, DESTDIR)
#   make package    a Debian package of them in build/packages/ (for a
#                   Windows build: a zip of the programs and the README)
#   make fuzz       build the fuzz targets with clang's libFuzzer (build-fuzz/)
#   make fuzz-run   build them and run each for FUZZ_SECONDS (default 60),
#                   or only those named in FUZZ_TARGETS
#   make bench      time a release build against cat and cp (BENCH_PAIRS pairs)
# CMAKE_FLAGS passes options to CMake, e.g. CMAKE_FLAGS=-DVARNOK_WERROR=ON.
# Before the first configure, what the build needs is looked for
# (build-aux/dependencies.sh): installed when missing as root on Debian or
# Ubuntu, else named in the one command that installs it.

BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PROGRAMS := varnok varnok-format

.PHONY: all test record sanitize demo install package fuzz fuzz-run bench clean

FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 8192
# Every target keeps its seeds in fuzz/seeds/<name>/.
FUZZ_TARGETS ?= $(notdir $(wildcard fuzz/seeds/*))
BENCH_PAIRS ?= 5

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

# The tests need GoogleTest too. A configure that fails leaves no cache
# behind, so that the next make configures afresh.
NEEDS := $(if $(filter test record sanitize,$(MAKECMDGOALS)),test,build)
$(BUILD)/CMakeCache.txt:
	@build-aux/dependencies.sh $(NEEDS)
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) || \
	  { rm -f $(BUILD)/CMakeCache.txt; exit 1; }

# A build configured before GoogleTest was installed is configured again.
test: $(BUILD)/CMakeCache.txt
	@test -f $(BUILD)/CTestTestfile.cmake || \
	  { build-aux/dependencies.sh test && cmake $(BUILD) >/dev/null; }
	@test -f $(BUILD)/CTestTestfile.cmake || \
	  { echo "make test: GoogleTest was not found when $(BUILD) was configured"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every step of the transcripts named (all when TRANSCRIPTS is empty) that
# prints other than expected gets the lines of what it printed; every other
# line stays as it was (tests/README.md). The change is read with git diff.
TRANSCRIPTS ?=
empty :=
space := $(empty) $(empty)
RECORD_NAMES = $(if $(strip $(TRANSCRIPTS)),($(subst $(space),|,$(strip $(TRANSCRIPTS)))),.*)
record: $(BUILD)/CMakeCache.txt
	@test -f $(BUILD)/CTestTestfile.cmake || \
	  { echo "make record: GoogleTest was not found when $(BUILD) was configured"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS)
	RECORD_TRANSCRIPTS=1 ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) \
	  -R '^transcript\.$(RECORD_NAMES)$$'
	@git diff --stat -- tests/transcripts 2>/dev/null || true

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DVARNOK_SANITIZE=ON $(CMAKE_FLAGS)"

demo: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS) make-samples
	./examples/demo.sh $(BUILD)

install: all
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package installs into /usr, whatever PREFIX says. A Debian
# package takes tools of its own (a Windows build's zip takes none).
package: all
	@if grep -q 'CPACK_GENERATOR "DEB"' $(BUILD)/CPackConfig.cmake; then \
	  build-aux/dependencies.sh package; fi
	cd $(BUILD) && cpack

fuzz:
	cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DVARNOK_FUZZ=ON -DVARNOK_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)

# Each target runs in turn from its seeds (fuzz/seeds/<name>/, read only) and
# the corpus it grew before (build-fuzz/corpus/<name>/); a crashing input goes
# to build-fuzz/artifacts/<name>-*. FUZZ_TARGETS picks some of them.
fuzz-run: fuzz
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts && \
	  echo "=== fuzz_$$t for $(FUZZ_SECONDS) s" && \
	  ASAN_OPTIONS=quarantine_size_mb=16:max_malloc_fill_size=0 build-fuzz/fuzz_$$t \
	    build-fuzz/corpus/$$t fuzz/seeds/$$t -max_len=$(FUZZ_MAX_LEN) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/$$t- \
	    -max_total_time=$(FUZZ_SECONDS) || exit 1; \
	done

clean:
	rm -rf build build-sanitize build-fuzz build-bench

# The benchmark runs a release build of its own (build-bench/) against cat and
# cp of the same bytes, BENCH_PAIRS pairs per scenario (see bench/bench.cpp).
bench:
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVARNOK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target $(PROGRAMS) varnok-bench
	build-bench/bench/varnok-bench --pairs $(BENCH_PAIRS) build-bench
