# The two commands of the README: `make run` and `make test`.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
# Worktrees side by side share ccache hits: paths below the base directory
# are hashed relative to it, and debug builds leave the build directory out.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR ?= 1
# Builds of one commit are the same: generated files and package entries take
# the time of the last commit.
export SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)

.PHONY: all deps configure build windows package-windows test test-fuzz fuzz run bench screenshots install package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# vantalo.exe for 64-bit Windows, cross-built with mingw-w64 and a static Qt
# into $(BUILD)/windows (see the README's Windows section).
windows: deps
	@JOBS=$(JOBS) scripts/build-windows $(BUILD)/windows

# $(BUILD)/windows/vantalo-<version>-setup.exe and vantalo-<version>-windows.zip
package-windows: deps
	@JOBS=$(JOBS) scripts/build-windows $(BUILD)/windows --package

test: build package-windows
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-fuzz

FUZZ_CONFIGURE = test -f $(FUZZ_BUILD)/build.ninja || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DVANTALO_BUILD_APP=OFF -DVANTALO_BUILD_TESTS=OFF -DVANTALO_BUILD_BENCH=OFF -DVANTALO_BUILD_FUZZ=ON

# The fuzz targets need clang; their smoke runs are part of `make test`.
test-fuzz: deps
	@if command -v clang++ >/dev/null; then \
	  $(FUZZ_CONFIGURE); \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) && ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS); \
	else echo "clang++ not found: fuzz smoke runs skipped"; fi

# Long fuzzing (not part of `make test`): every target FUZZ_SECONDS, two at a
# time, growing the kept corpus in fuzz/corpus; see scripts/fuzz.
fuzz: deps
	@$(FUZZ_CONFIGURE)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz $(FUZZ_BUILD)

run: build
	@scripts/run-local $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

screenshots: build
	@scripts/screenshots $(BUILD)

install: build
	@cmake --install $(BUILD)

# build/vantalo_<version>_<arch>.deb and vantalo-dbgsym_<version>_<arch>.deb
package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
