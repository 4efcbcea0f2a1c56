# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
# `make test QUELLAN_WERROR=ON` (as CI does) fails the build on any compiler warning.
CMAKE_SETTINGS = $(if $(QUELLAN_WERROR),-DQUELLAN_WERROR=$(QUELLAN_WERROR))
.PHONY: setup build run test bench sanitize fuzz clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset default $(CMAKE_SETTINGS) >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/run.sh

test: build
	@ctest --preset default -j $(JOBS)

bench: build
	@bash scripts/bench.sh

# The game and every test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/; the first report (leaks included) stops the test that made it. Warnings are
# errors there too, except -Wmaybe-uninitialized: the instrumentation hides initialisations
# from GCC (std::regex then "may be used uninitialized"), and the ordinary build keeps it.
sanitize: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The fuzz targets, FUZZ_SECONDS each (default 30), in their own build (build-fuzz).
fuzz: setup
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-release build-asan build-fuzz
