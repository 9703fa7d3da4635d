# Coilix: `make run` builds and starts the game, `make test` builds and runs every test,
# `make package` builds the Debian package. They install the Debian packages they need first
# (as root, or through sudo).

# What building and running the game needs, and what the tests, the tools and the package need
# besides.
RUN_PACKAGES  := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libssl-dev libcanberra-dev \
                 sound-theme-freedesktop fonts-liberation fonts-dejavu-core ca-certificates
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 python3-xlib \
                 clang-format imagemagick xdotool minisign openssl dpkg-dev desktop-file-utils \
                 appstream man-db clang libclang-rt-14-dev lintian weston qt6-wayland
PACKAGES      := $(RUN_PACKAGES) $(TEST_PACKAGES)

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

.PHONY: run program test check bench screens measure measure-peers deps run-deps build build-asan \
        build-tsan package build-fuzz fuzz lint format sprites

run: program
	./$(BUILD)/coilix

# The edit-build-test loop: the normal build and its tests, without the long tests that start the
# real program again and again (the saves' crash test, the update kill test, the signal tests and
# the Wayland test); `make test` is the full gate.
QUICK_EXCLUDE := program_crash_safe_saves|program_update_killed|program_signals_|program_wayland
check: build lint
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -E '$(QUICK_EXCLUDE)'

# The full gate, in two stages. First the five builds and every test but the fuzzers, two at a time:
# the tests of the real program, above all the two kill tests, spend most of their time waiting on
# it, so they run while the other builds compile. Then the fuzzers, with the machine to themselves.
# Each part's output shows when it ends.
test: lint
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-normal test-asan test-tsan \
	  test-package build-fuzz
	$(call run-fuzzers,$(FUZZ_TEST_SECONDS))

.PHONY: test-normal test-asan test-tsan test-package
test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

test-tsan: build build-tsan
	$(thread-tests)

test-package: package
	sh tests/install/check_install.sh deb $(PACKAGE)

# Every harness over its seed corpus and the inputs found so far (kept in build-fuzz/corpus/), then
# for FUZZ_SECONDS (default 300) of new inputs each.
fuzz: build-fuzz
	$(call run-fuzzers,$(FUZZ_SECONDS))

# Runs each harness over its committed corpus, then for $(1) seconds of new inputs, which go to
# build-fuzz/corpus/<name>; a failing input is kept as build-fuzz/artifacts/<name>-crash-... Each
# harness runs on one core, FUZZ_JOBS of them at a time; the first failure starts no more.
FUZZ_JOBS ?= $(JOBS)
define run-fuzzers
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@$(MAKE) --no-print-directory -j$(FUZZ_JOBS) FUZZ_RUN_SECONDS=$(1) \
	  $(addprefix fuzz-run-,$(FUZZ_HARNESSES))
endef

fuzz-run-%:
	@h=$*; fuzzer=./$(FUZZ_BUILD)/tests/fuzz/fuzz_$$h; \
	mkdir -p $(FUZZ_BUILD)/corpus/$$h && \
	TMPDIR=$(FUZZ_TMP) $$fuzzer $(FUZZ_FLAGS) -runs=0 tests/fuzz/corpus/$$h \
	  -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$h- >$(FUZZ_BUILD)/fuzz_$$h.log 2>&1 && \
	TMPDIR=$(FUZZ_TMP) $$fuzzer $(FUZZ_FLAGS) -max_total_time=$(FUZZ_RUN_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$h- $(FUZZ_BUILD)/corpus/$$h tests/fuzz/corpus/$$h \
	  >>$(FUZZ_BUILD)/fuzz_$$h.log 2>&1 || \
	  { tail -n 60 $(FUZZ_BUILD)/fuzz_$$h.log; echo "fuzz_$$h failed: see $(FUZZ_BUILD)/fuzz_$$h.log"; exit 1; }; \
	echo "fuzz_$$h: the seed corpus, then $(FUZZ_RUN_SECONDS) s:" $$(grep -h -E \
	  '^stat::(number_of_executed_units|average_exec_per_sec)' $(FUZZ_BUILD)/fuzz_$$h.log)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOILIX_BENCH=ON >/dev/null
	cmake --build build-bench --target coilix_bench
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/coilix_bench $(BENCH_ARGS)

# Every screen at 600 x 600 and 1360 x 740, in English and Russian, as PNG files.
screens: build
	./$(BUILD)/tools/coilix_screenshots $(BUILD)/screens

# The program as a player meets it, under its own Xvfb display: start, memory, CPU, ticks; beside
# it the bare Qt window of tools/floor_window.cpp (built by `build`, as the program is).
measure: build
	/usr/bin/python3 tools/measure.py

# The same figures beside two desktop snake games from Debian (installed first).
measure-peers: build
	@$(MAKE) --no-print-directory deps PACKAGES="gnome-nibbles ksnakeduel"
	/usr/bin/python3 tools/measure.py --peers

# Installs whatever package of the list $(1) is missing.
define install-packages
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing >/dev/null; \
	fi
endef

# Everything: building, running, testing and packaging.
deps:
	$(call install-packages,$(PACKAGES))

# Only what building and running the game needs.
run-deps:
	$(call install-packages,$(RUN_PACKAGES))

# The program alone, without the tests and the tools. A folder configured by `make run` has no
# tests; `make build` turns them on.
program: run-deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCOILIX_TESTS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target coilix

build: deps
	@grep -qs '^COILIX_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DCOILIX_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOILIX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# Only the tests of the threads, under ThreadSanitizer: coilix_thread_tests, built of their files.
build-tsan: deps
	@[ -f $(TSAN_BUILD)/build.ninja ] || cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOILIX_TSAN=ON
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target coilix_thread_tests

# The thread tests under ThreadSanitizer, after a check that its program holds every one of them
# that coilix_tests holds (a suite of THREAD_TESTS in a file it lacks would silently go untested).
# They run in one process (some seconds), its output kept in thread_tests.log and shown when it
# fails; a run that hangs is ended after THREAD_TESTS_TIMEOUT seconds, naming the test it hung in.
THREAD_TESTS_TIMEOUT ?= 300
define thread-tests
	@./$(BUILD)/tests/coilix_tests --gtest_list_tests --gtest_filter='$(THREAD_TESTS)' \
	  >$(TSAN_BUILD)/thread_tests.expected && \
	./$(TSAN_BUILD)/tests/coilix_thread_tests --gtest_list_tests --gtest_filter='$(THREAD_TESTS)' \
	  >$(TSAN_BUILD)/thread_tests.listed && \
	diff $(TSAN_BUILD)/thread_tests.expected $(TSAN_BUILD)/thread_tests.listed || \
	{ echo "coilix_thread_tests lacks the thread tests above: add their files in tests/CMakeLists.txt"; exit 1; }
	@log=$(TSAN_BUILD)/thread_tests.log; status=0; \
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 timeout -k 10 $(THREAD_TESTS_TIMEOUT) \
	  ./$(TSAN_BUILD)/tests/coilix_thread_tests --gtest_filter='$(THREAD_TESTS)' >$$log 2>&1 || \
	  status=$$?; \
	if [ $$status = 124 ] || [ $$status = 137 ]; then \
	  cat $$log; echo "coilix_thread_tests: $$(sed -n 's/^\[ RUN  *\] //p' $$log | tail -n 1)" \
	    "did not end within $(THREAD_TESTS_TIMEOUT) s"; exit 1; \
	elif [ $$status != 0 ]; then cat $$log; echo "coilix_thread_tests failed: see $$log"; exit 1; \
	else grep -E '^\[==========\] .* ran\.|^\[  PASSED  \] ' $$log; fi
endef

# The Debian package, from a Release build of the program alone installed under /usr, without
# the program's own update offer (the package manager updates it), with
# Debian's hardening flags (fortified functions, stack protector, PIE, read-only relocations bound
# at start). Configured every time, so that a folder made before keeps up with the flags; CMake
# takes no CPPFLAGS, so they go with the compiler's flags.
buildflags = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCOILIX_TESTS=OFF -DCOILIX_SELF_UPDATE=OFF -DCMAKE_CXX_FLAGS="$(call buildflags,CPPFLAGS) $(call buildflags,CXXFLAGS)" \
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
