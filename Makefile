# Tenshot: `make play` to play, `make test` to run every test headless.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize

BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# 0: only the corpus is run once; N: each fuzz target then runs N seconds more.
FUZZ_SECONDS ?= 0
PACKAGE_BUILD ?= build-package

.PHONY: deps play test test-sanitize bench package fuzz configure clean web web-deps web-serve test-web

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

# The browser build: emscripten from Debian, SDL2 and its fonts built for WebAssembly once into
# build-web/deps. WEB_JOBS defaults to 2 so it fits a small CI machine.
WEB_BUILD ?= build-web
WEB_JOBS ?= 2
WEB_PORT ?= 8642

web-deps:
	@bash scripts/install-deps --web
	JOBS=$(WEB_JOBS) bash scripts/build-web-deps $(WEB_BUILD)/deps

web: web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DTENSHOT_WEB_DEPS=$(CURDIR)/$(WEB_BUILD)/deps/prefix > $(WEB_BUILD)/configure.log || (cat $(WEB_BUILD)/configure.log; false)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(WEB_JOBS)
	cp Web/index.html $(WEB_BUILD)/cmake/index.js $(WEB_BUILD)/cmake/index.wasm $(WEB_BUILD)/cmake/index.data $(WEB_BUILD)/

# The browser test: headless Chromium plays the first level and reloads; skipped without Chromium.
test-web: web
	cd Web && npm install --no-audit --no-fund --no-package-lock --loglevel=error
	node Web/browser-test.mjs $(WEB_BUILD)

web-serve: web
	@echo "Tenshot is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	node Web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)
