# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
.PHONY: setup build run test bench fuzz clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/run.sh

test: build
	@ctest --preset default -j $(JOBS)

bench: build
	@bash scripts/bench.sh

# The fuzz targets, FUZZ_SECONDS each (default 30), in their own build (build-fuzz).
fuzz: setup
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-release build-fuzz
