# Coilix: `make run` builds and starts the game, `make test` builds and runs every test,
# `make package` builds the Debian package. They install the Debian packages they need first
# (as root, or through sudo).

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libcanberra-dev sound-theme-freedesktop fonts-liberation \
            fonts-dejavu-core xvfb xauth python3 python3-xlib clang-format imagemagick xdotool \
            libssl-dev minisign openssl ca-certificates dpkg-dev desktop-file-utils appstream \
            man-db clang libclang-rt-14-dev lintian

BUILD      := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
PACKAGE_BUILD := build-package
VERSION    := $(shell sed -n 's/^project.coilix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
PACKAGE    := $(PACKAGE_BUILD)/coilix_$(VERSION)_$(shell dpkg --print-architecture).deb
FUZZ_BUILD := build-fuzz
# The fuzz harnesses (tests/fuzz/fuzz_<name>.cpp), each run alone: `make fuzz` for FUZZ_SECONDS
# each, `make test` for FUZZ_TEST_SECONDS each after its committed corpus.
FUZZ_HARNESSES    := $(patsubst tests/fuzz/fuzz_%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))
FUZZ_SECONDS      ?= 300
FUZZ_TEST_SECONDS ?= 20
# A crash, a sanitizer report, an input running 10 s or an allocation of 64 MB fails the run.
FUZZ_FLAGS := -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64
# The harnesses write their data files for every input; a memory file system spares the disk.
FUZZ_TMP   := $(shell [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)
# The tests whose code runs on more than one thread.
THREAD_TESTS := UpdateCheckTest.*:UpdateOfferTest.*:InstallTest.*:FeedbackTest.*:WorkerTest.*
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
export ASAN_OPTIONS := detect_leaks=1:abort_on_error=1:halt_on_error=1
export LSAN_OPTIONS := suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS := halt_on_error=1:print_stacktrace=1

.PHONY: run test check bench screens measure measure-peers deps build build-asan build-tsan package \
        build-fuzz fuzz lint format sprites

run: build
	./$(BUILD)/coilix

# The edit-build-test loop: the normal build and its tests, without the two long tests that kill
# the real program (the saves' crash test, the update kill test); `make test` is the full gate.
QUICK_EXCLUDE := program_crash_safe_saves|program_update_killed
check: build lint
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -E '$(QUICK_EXCLUDE)'

test: build build-asan build-tsan build-fuzz package lint
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ./$(TSAN_BUILD)/tests/coilix_tests --gtest_filter='$(THREAD_TESTS)' --gtest_brief=1
	sh tests/install/check_install.sh deb $(PACKAGE)
	$(call run-fuzzers,$(FUZZ_TEST_SECONDS))

# Every harness over its seed corpus and the inputs found so far (kept in build-fuzz/corpus/), then
# for FUZZ_SECONDS (default 300) of new inputs each.
fuzz: build-fuzz
	$(call run-fuzzers,$(FUZZ_SECONDS))

# Runs each harness over its committed corpus, then for $(1) seconds of new inputs, which go to
# build-fuzz/corpus/<name>; a failing input is kept as build-fuzz/artifacts/<name>-crash-... The
# first failure stops.
define run-fuzzers
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@for h in $(FUZZ_HARNESSES); do \
	  fuzzer=./$(FUZZ_BUILD)/tests/fuzz/fuzz_$$h; \
	  echo "fuzz_$$h: the seed corpus, then $(1) s"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$h && \
	  TMPDIR=$(FUZZ_TMP) $$fuzzer $(FUZZ_FLAGS) -runs=0 tests/fuzz/corpus/$$h \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$h- >$(FUZZ_BUILD)/fuzz_$$h.log 2>&1 && \
	  TMPDIR=$(FUZZ_TMP) $$fuzzer $(FUZZ_FLAGS) -max_total_time=$(1) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$h- $(FUZZ_BUILD)/corpus/$$h tests/fuzz/corpus/$$h \
	    >>$(FUZZ_BUILD)/fuzz_$$h.log 2>&1 || \
	    { tail -n 60 $(FUZZ_BUILD)/fuzz_$$h.log; echo "fuzz_$$h failed: see $(FUZZ_BUILD)/fuzz_$$h.log"; exit 1; }; \
	  grep -h -E '^stat::(number_of_executed_units|average_exec_per_sec)' $(FUZZ_BUILD)/fuzz_$$h.log | \
	    tr '\n' ' '; echo; \
	done
endef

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

# The Debian package, from a Release build of the program alone installed under /usr, with
# Debian's hardening flags (fortified functions, stack protector, PIE, read-only relocations bound
# at start). Configured every time, so that a folder made before keeps up with the flags; CMake
# takes no CPPFLAGS, so they go with the compiler's flags.
buildflags = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCOILIX_TESTS=OFF -DCMAKE_CXX_FLAGS="$(call buildflags,CPPFLAGS) $(call buildflags,CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(call buildflags,LDFLAGS)" >/dev/null
	cmake --build $(PACKAGE_BUILD) -j$(JOBS) --target package
# The logic and the fuzz harnesses alone, with clang, libFuzzer, ASan and UBSan.
build-fuzz: deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCOILIX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# The sources keep the project's format.
lint: deps
	@files=$$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h'); \
	clang-format --dry-run --Werror $$files

format: deps
	clang-format -i $$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

# Rebuilds the sprites and cursors from their text sources.
sprites:
	python3 tools/make_art.py
