# The two commands of the README, plus the benchmarks.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps release debug clean

deps:
	@./scripts/install-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	./build/release/app/quayforge $(ARGS)

test: debug
	ctest --preset debug -j $(JOBS)

bench: release
	@./scripts/run-benchmarks.sh build/release

clean:
	rm -rf build
