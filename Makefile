# The two commands of the README, plus the benchmarks.
JOBS ?= $(shell nproc)
# No "Entering/Leaving directory" lines from the build's own makes.
MAKEFLAGS += --no-print-directory
ARGS ?=

.PHONY: play test bench bench-sync bench-web deps web-deps release debug web serve clean fuzz

deps:
	@./scripts/install-deps.sh

web-deps:
	@./scripts/install-deps.sh web

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Only the game: the tests and benchmarks are left to make release, test and bench.
play: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target quayforge
	./build/release/app/quayforge $(ARGS)

# The browser build: emscripten's toolchain, the page assembled in build/web.
web: web-deps
	@emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/web-cmake -j $(JOBS)

# Serves build/web on 127.0.0.1 (PORT=8080); LAN=1 opens it to the local network for a phone.
PORT ?= 8080
LAN ?= 0
serve: web
	node scripts/serve-web.mjs build/web --port $(PORT) $(if $(filter 1,$(LAN)),--lan,)

test: debug web
	@./scripts/check-format.sh
	ctest --preset debug -j $(JOBS)
	@JOBS=$(JOBS) ./scripts/fuzz.sh 5

# The fuzz targets for FUZZ_SECONDS each (make test runs them for a few seconds).
FUZZ_SECONDS ?= 300
fuzz: deps
	@JOBS=$(JOBS) ./scripts/fuzz.sh $(FUZZ_SECONDS)

bench: release
	@./scripts/run-benchmarks.sh build/release

# Simulated players syncing with the cloud-save server on SQLite and PostgreSQL.
bench-sync: release
	@./scripts/bench-sync.sh build/release

# The browser build's download size, start and frame times in headless Chromium.
bench-web: web
	node bench/web/browser-bench.mjs build/web

clean:
	rm -rf build
