# Coilix: `make run` builds and starts the game, `make test` builds and runs every test,
# `make package` builds the Debian package. They install the Debian packages they need first
# (as root, or through sudo).

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libcanberra-dev sound-theme-freedesktop fonts-liberation \
            fonts-dejavu-core xvfb xauth python3 python3-xlib clang-format imagemagick xdotool \
            libssl-dev minisign openssl ca-certificates dpkg-dev desktop-file-utils appstream \
            man-db

BUILD      := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
PACKAGE_BUILD := build-package
VERSION    := $(shell sed -n 's/^project.coilix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
PACKAGE    := $(PACKAGE_BUILD)/coilix_$(VERSION)_$(shell dpkg --print-architecture).deb
# The tests whose code runs on more than one thread.
THREAD_TESTS := UpdateCheckTest.*:UpdateOfferTest.*:InstallTest.*:FeedbackTest.*
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
export ASAN_OPTIONS := detect_leaks=1:abort_on_error=1:halt_on_error=1
export LSAN_OPTIONS := suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS := halt_on_error=1:print_stacktrace=1

.PHONY: run test bench screens measure measure-peers deps build build-asan build-tsan package lint \
        format sprites

run: build
	./$(BUILD)/coilix

test: build build-asan build-tsan package lint
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ./$(TSAN_BUILD)/tests/coilix_tests --gtest_filter='$(THREAD_TESTS)' --gtest_brief=1
	sh tests/install/check_install.sh deb $(PACKAGE)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOILIX_BENCH=ON >/dev/null
	cmake --build build-bench --target coilix_bench
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/coilix_bench $(BENCH_ARGS)

# Every screen at 600 x 600 and 1360 x 740, in English and Russian, as PNG files.
screens: build
	./$(BUILD)/tools/coilix_screenshots $(BUILD)/screens

# The program as a player meets it, under its own Xvfb display: start, memory, CPU, ticks.
measure: build
	/usr/bin/python3 tools/measure.py

# The same figures beside two desktop snake games from Debian (installed first).
measure-peers: build
	@$(MAKE) --no-print-directory deps PACKAGES="gnome-nibbles ksnakeduel"
	/usr/bin/python3 tools/measure.py --peers

# Installs whatever package of the list is missing.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing >/dev/null; \
	fi

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOILIX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# Only the tests of the threads, under ThreadSanitizer.
build-tsan: deps
	@[ -f $(TSAN_BUILD)/build.ninja ] || cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOILIX_TSAN=ON
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target coilix_tests

# The Debian package, from a Release build of the program alone installed under /usr.
package: deps
	@[ -f $(PACKAGE_BUILD)/build.ninja ] || cmake -S . -B $(PACKAGE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCOILIX_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j$(JOBS) --target package

# The sources keep the project's format.
lint: deps
	@files=$$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h'); \
	clang-format --dry-run --Werror $$files

format: deps
	clang-format -i $$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

# Rebuilds the sprites and cursors from their text sources.
sprites:
	python3 tools/make_art.py
