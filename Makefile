# `make run` and `make test` work on a fresh Debian 12 machine: both install what is missing first.
BUILD   := build
JOBS    := $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo run test bench package clean

# The poster is a full-screen window: without a graphical session `make run` would build for minutes and then fail
# to open it, so it stops before anything else. A QT_QPA_PLATFORM set by the user names a platform of its own.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM)),)
$(error make run needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set); make test runs without one)
endif
endif

# Each goal sets up the one build folder for its purpose: the Debian packages it needs (scripts/install-deps.sh)
# and whether tests and benchmarks are built. The program and poster-tool stay built when the purpose changes.
PURPOSE  := run
SWITCHES := -DBUILD_TESTING=OFF -DPOSTER_BENCH=OFF
test: PURPOSE  := test
test: SWITCHES := -DBUILD_TESTING=ON -DPOSTER_BENCH=OFF
bench: PURPOSE  := bench
bench: SWITCHES := -DBUILD_TESTING=OFF -DPOSTER_BENCH=ON
package: PURPOSE := package

all: build

deps:
	@sh scripts/install-deps.sh $(PURPOSE)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(SWITCHES) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/bin/poster-tool make-demo content $(BUILD)/demo

run: demo
	cd $(BUILD)/demo && ../bin/poster

# Tests run the program on copies of the demo content, so that `make run` never shows a record or a protocol a test
# made: a listing of the demo (names, sizes, times of change) taken before the tests must still hold after them.
demo_listing = find $(1)/demo -printf '%P %s %T@\n' | LC_ALL=C sort
demo_unchanged = $(call demo_listing,$(1)) | diff -u $(1)/demo.listing - >&2 \
	|| { echo "the tests changed $(1)/demo (lines above)" >&2; exit 1; }

test: demo
	$(call demo_listing,$(BUILD)) > $(BUILD)/demo.listing
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(call demo_unchanged,$(BUILD))

bench: demo
	cd $(BUILD)/demo && QT_QPA_PLATFORM=offscreen ../bin/poster-bench
	cd $(BUILD)/demo && QT_QPA_PLATFORM=offscreen ../bin/poster-journal-bench
	cd $(BUILD)/demo && QT_QPA_PLATFORM=offscreen ../bin/poster-rss-probe 1000
	cd $(BUILD)/demo && QT_QPA_PLATFORM=xcb xvfb-run -a -n 271 -s "-screen 0 1280x1024x24 -noreset" \
		../bin/poster-startup-bench 15 ../bin/poster-first-paint ../bin/bare-picture
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./bin/addinfo-bench
	cd $(BUILD) && ./bin/poster-stats-bench

# build/training-poster_<version>_<architecture>.deb
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)

# The sanitizer build (build-asan: Clang 14, AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets):
# `make test-asan` runs the whole test suite in it, `make fuzz` each libFuzzer target for FUZZ_SECONDS.
.PHONY: asan-configure test-asan fuzz
ASAN_BUILD   := build-asan
FUZZ_SECONDS ?= 60
# Clang 14's leak checker misreads the thread-local storage of libraries loaded at run time (Qt's image plugins) under
# Debian 12's C library, and its tracer crashes at exit; leaving __tls_get_addr alone keeps leak checking on.
export ASAN_OPTIONS ?= intercept_tls_get_addr=0
asan-configure:
	@sh scripts/install-deps.sh fuzz
	cmake --preset asan -DCMAKE_CXX_COMPILER=clang++-14 -DPOSTER_FUZZ=ON $(CMAKE_FLAGS)

test-asan: asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(ASAN_BUILD)/bin/poster-tool make-demo content $(ASAN_BUILD)/demo
	$(call demo_listing,$(ASAN_BUILD)) > $(ASAN_BUILD)/demo.listing
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(call demo_unchanged,$(ASAN_BUILD))

fuzz: asan-configure
	cmake --build $(ASAN_BUILD) --target fuzz-targets -j $(JOBS)
	sh scripts/run-fuzz.sh $(ASAN_BUILD) $(FUZZ_SECONDS)
