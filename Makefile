# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
.PHONY: setup build run test bench clean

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

clean:
	rm -rf build build-release
