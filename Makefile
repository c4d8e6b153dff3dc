# Tenshot: `make play` to play, `make test` to run every test headless.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize

BENCH_BUILD ?= build-bench
# 0: only the corpus is run once; N: each fuzz target then runs N seconds more.
FUZZ_SECONDS ?= 0
PACKAGE_BUILD ?= build-package

.PHONY: deps play test test-sanitize bench package fuzz configure clean web web-deps web-serve test-web

deps:
	@bash scripts/install-deps

# Line tables only (-g1): enough for a backtrace's files and lines, and a third quicker to compile than
# full debug information. Configure the folder again with -g for a debugger's view of variables.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

configure: deps $(BUILD)/CMakeCache.txt

play: configure
	cmake --build $(BUILD) -j $(JOBS) --target tenshot
	./$(BUILD)/tenshot

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under the address and undefined-behaviour sanitizers, built with clang for the
# fuzzers' coverage too, so `make fuzz` reuses this build. The install and package checks are left
# out: they test what the plain run already tested.
SANITIZE_CONFIGURE = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	"-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DTENSHOT_SANITIZE=ON -DTENSHOT_FUZZ=ON

$(SANITIZE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_CONFIGURE)

test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -E '^Install\.'

bench: deps
	@bash scripts/install-deps --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTENSHOT_TESTS=OFF -DTENSHOT_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target TenshotBench
	./$(BENCH_BUILD)/Bench/TenshotBench

# A Debian package of a release build, in $(PACKAGE_BUILD)/tenshot_<version>_<arch>.deb.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTENSHOT_TESTS=OFF -DTENSHOT_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# libFuzzer targets, built in the sanitizer run's folder; any finding fails.
fuzz: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target TenshotFuzzers
	bash scripts/run-fuzz $(SANITIZE_BUILD) $(FUZZ_SECONDS)

# The browser build: emscripten from Debian, SDL2 and its fonts built for WebAssembly once into
# build-web/deps.
WEB_BUILD ?= build-web
WEB_JOBS ?= $(JOBS)
WEB_PORT ?= 8642

web-deps:
	@bash scripts/install-deps --web
	JOBS=$(WEB_JOBS) bash scripts/build-web-deps $(WEB_BUILD)/deps

web: web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DTENSHOT_WEB_DEPS=$(CURDIR)/$(WEB_BUILD)/deps/prefix > $(WEB_BUILD)/configure.log || (cat $(WEB_BUILD)/configure.log; false)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(WEB_JOBS)
	node Web/package-web.mjs $(WEB_BUILD) $(WEB_BUILD)/cmake

# The browser test: headless Chromium plays the first level and reloads; skipped without Chromium.
test-web: web
	cd Web && npm install --no-audit --no-fund --no-package-lock --loglevel=error
	node Web/browser-test.mjs $(WEB_BUILD)
	node Web/phone-test.mjs $(WEB_BUILD)

web-serve: web
	@echo "Tenshot is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	node Web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)
