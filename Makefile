# Convenience wrapper around CMake:
#   make            build build/varnok and build/varnok-format
#   make test       build and run every test through CTest
#   make sanitize   the same in build-sanitize/, with AddressSanitizer and UBSan
#   make demo       format a sample card and run the example job on it
#   make install    install the programs and manual pages (PREFIX, DESTDIR)
#   make fuzz       build the fuzz targets with clang's libFuzzer (build-fuzz/)
#   make fuzz-run   build them and fuzz each disc format for FUZZ_SECONDS (default 60)

BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all test sanitize demo install fuzz fuzz-run clean

FUZZ_SECONDS ?= 60

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS=-DVARNOK_SANITIZE=ON

demo: all
	./examples/demo.sh $(BUILD)

install: all
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

fuzz:
	cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DVARNOK_FUZZ=ON -DVARNOK_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)

fuzz-run: fuzz
	cd build-fuzz && mkdir -p corpus/dfs corpus/adfs artifacts && \
	./fuzz_make_seeds corpus/dfs corpus/adfs && \
	for f in dfs adfs; do \
	  ASAN_OPTIONS=quarantine_size_mb=16:max_malloc_fill_size=0 ./fuzz_$${f}_drive corpus/$$f \
	    -max_len=8192 -timeout=10 -print_final_stats=1 -artifact_prefix=artifacts/$$f- \
	    -max_total_time=$(FUZZ_SECONDS) || exit 1; \
	done

clean:
	rm -rf build build-sanitize build-fuzz

# make bench: time a release build (build-bench/) against cat and cp of the same
# bytes, BENCH_PAIRS pairs per scenario (see bench/bench.cpp).
.PHONY: bench
BENCH_PAIRS ?= 5
bench:
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVARNOK_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/varnok-bench --pairs $(BENCH_PAIRS) build-bench
