# The two commands a new user runs are `make run` and `make test`; everything else is for developers.
SHELL := /bin/bash
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian 12 packages the build, the tests and the benchmarks need.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev \
            libbox2d-dev nlohmann-json3-dev fonts-dejavu-core libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev \
            python3

.PHONY: deps configure build run test test-sanitize bench clean fuzz crash-soak levels-table

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/stormvale

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
	  ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSTORMVALE_SANITIZE=ON \
	  -DSTORMVALE_REPLAYS_FROM=$(CURDIR)/$(BUILD)/tests/replay-data > /dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Fuzz targets of every loader under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# in their own clang build; each runs FUZZ_SECONDS and any crash, hang or leak fails (fuzz/README.md).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev

fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DSTORMVALE_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target stormvale-bench
	./$(BUILD)/bench/stormvale-bench

# The crash-consistency test at length: CRASH_KILLS random kills of a player's session, each
# restart checked (tests/CrashConsistencyTest.cpp); ctest runs a short version of it.
CRASH_KILLS ?= 2000

crash-soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target stormvale-tests
	STORMVALE_CRASH_KILLS=$(CRASH_KILLS) ./$(BUILD)/tests/stormvale-tests --gtest_filter='CrashConsistencyTest.*'

# The difficulty table of Resources/Levels/README.md: every level played by the bot in every
# mode over six seeds.
levels-table: build
	tools/validate-levels --build $(BUILD) --seeds 6 --jobs $(JOBS) --readme Resources/Levels/README.md

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
