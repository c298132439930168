# A thin wrapper around CMake, so that a new user needs only `make test` and
# `make demo`. Both first install what the build needs (as root) or say how.

BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake make flex bison gringo googletest libgtest-dev time
CMAKE_FLAGS ?=

.PHONY: all build deps configure test demo asan clean

all: build

deps:
	@./scripts/install-deps $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DVORN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

demo: build
	@./scripts/demo $(BUILD)

clean:
	rm -rf $(BUILD) build-asan
