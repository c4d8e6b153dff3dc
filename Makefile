# Tenshot: `make play` to play, `make test` to run every test headless.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize

BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# 0: only the corpus is run once; N: each fuzz target then runs N seconds more.
FUZZ_SECONDS ?= 0
PACKAGE_BUILD ?= build-package

.PHONY: deps play test test-sanitize bench package configure clean

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

play: configure
	cmake --build $(BUILD) -j $(JOBS) --target tenshot
	./$(BUILD)/tenshot

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTENSHOT_SANITIZE=ON -DTENSHOT_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	@bash scripts/install-deps --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTENSHOT_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target TenshotBench
	./$(BENCH_BUILD)/Bench/TenshotBench

# A Debian package of a release build, in $(PACKAGE_BUILD)/tenshot_<version>_<arch>.deb.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTENSHOT_TESTS=OFF -DTENSHOT_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# libFuzzer targets built with clang, only the libraries they drive; any finding fails.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENSHOT_FUZZ=ON \
		-DTENSHOT_TESTS=OFF -DTENSHOT_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target TenshotFuzzers
	bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
