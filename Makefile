# A thin wrapper around CMake, so that a new user needs only `make test` and
# `make demo`. Both first install what the build needs (as root) or say how.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake make flex bison gringo googletest libgtest-dev time man-db groff-base dpkg-dev python3 jq \
            pkgconf python3-dev pybind11-dev
BENCH_PACKAGES := hyperfine python3
# cpack reads what the programs link against with file (and dpkg-dev's
# dpkg-shlibdeps), for the package's Depends.
DEB_PACKAGES := file
# Only the picture tests need a browser and graphviz; without them they skip.
PICTURE_PACKAGES := chromium graphviz
# Only the package check needs lintian.
DEB_CHECK_PACKAGES := lintian
# Only the fuzz targets need clang; a plain build or test does not.
FUZZ_PACKAGES := clang libclang-rt-14-dev
PREFIX   ?= /usr/local
DESTDIR  ?=
CMAKE_FLAGS ?=

# make's "Entering directory" lines would bury the progress of the build.
MAKEFLAGS += --no-print-directory

.PHONY: all build deps configure test demo asan bench fuzz clean install deb deb-check

all: build

deps:
	@./scripts/install-deps $(PACKAGES)

# Every target builds into one folder with the same settings, warnings as
# errors included, so that `make test` after `make demo` builds only what
# is missing. A compiler that warns where Debian's does not: WERROR=OFF.
WERROR ?= ON

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVORN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@./scripts/install-deps $(PICTURE_PACKAGES) || echo "The picture tests skip without chromium and graphviz."
	@cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DVORN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The benchmark table, from a release build of its own.
bench:
	@./scripts/install-deps $(PACKAGES) $(BENCH_PACKAGES)
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-release -j $(JOBS) --target vorn vorn-eval
	@./bench/table.sh build-release

# The libFuzzer targets of tests/fuzz, built with clang, each run for
# FUZZ_TIME seconds; an input that takes more than FUZZ_INPUT_TIMEOUT
# seconds is a finding.
FUZZ_TIME ?= 60
FUZZ_INPUT_TIMEOUT ?= 10
fuzz:
	@./scripts/install-deps $(PACKAGES) $(FUZZ_PACKAGES)
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVORN_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@FUZZ_INPUT_TIMEOUT=$(FUZZ_INPUT_TIMEOUT) ./tests/fuzz/run build-fuzz $(FUZZ_TIME)

# Only the two programs: the demo needs no tests.
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vorn vorn-eval
	@./scripts/demo $(BUILD)

# Both programs, their manual pages, the examples and the Vim syntax file;
# only these are built, not the test suite.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vorn vorn-eval compressed_docs python_module
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the same, depending on gringo for clingo.
deb: build
	@./scripts/install-deps $(DEB_PACKAGES)
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls "$$PWD"/vorn_*.deb

# Unpacks the package into a scratch root and runs the programs from there;
# lintian then finds no error in it.
deb-check: deb
	@./scripts/install-deps $(DEB_CHECK_PACKAGES)
	@./scripts/check-deb $(BUILD)/vorn_*.deb

clean:
	rm -rf $(BUILD) build-asan build-release build-fuzz
