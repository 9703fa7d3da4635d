# Coilix: `make run` builds and starts the game, `make test` builds and runs every test,
# `make package` builds the Debian package. They install the Debian packages they need first
# (as root, or through sudo).

# What building and running the game needs, and what the tests, the tools and the package need
# besides.
RUN_PACKAGES  := cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland-dev libgl-dev libssl-dev \
                 libcanberra-dev libxcb1-dev sound-theme-freedesktop fonts-liberation \
                 fonts-dejavu-core ca-certificates dpkg-dev
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 python3-xlib \
                 clang-format clang-tidy shellcheck flake8 imagemagick xdotool minisign openssl \
                 desktop-file-utils appstream man-db clang libclang-rt-14-dev lintian weston \
                 qt6-wayland openbox
PACKAGES      := $(RUN_PACKAGES) $(TEST_PACKAGES)

BUILD      := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz
VERSION    := $(shell sed -n 's/^project.coilix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
PACKAGE    := $(BUILD)/coilix_$(VERSION)_$(shell dpkg --print-architecture).deb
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

# Each build folder is configured through its preset of CMakePresets.json (normal, asan, tsan,
# fuzz, bench), so that `cmake --preset NAME` gives the folder `make` gives. The folders above are
# the presets' folders; make passes them with -B, so that one set otherwise still gets its preset.
# The normal build is the program as Debian builds a package: optimised, with debug information
# and Debian's hardening flags (dpkg-buildflags with hardening=+all: fortified functions, the
# stack protector, PIE, read-only relocations bound at start). Its tests run on the very program
# that `make package` packs. CMake takes no CPPFLAGS, so they go with the compiler's flags.
# A preset cannot run dpkg-buildflags: the preset normal holds its flags as Debian 12 gives them,
# and make passes dpkg-buildflags' own on top, so that the folder always has Debian's flags and
# the check below, which compares them with the folder's, stays true to them. The test
# preset_normal_flags fails when the preset's flags and dpkg-buildflags' part.
buildflags = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
NORMAL_CXX_FLAGS = $(call buildflags,CPPFLAGS) $(call buildflags,CXXFLAGS)
NORMAL_LINKER_FLAGS = $(call buildflags,LDFLAGS)
NORMAL_FLAGS = -DCMAKE_CXX_FLAGS="$(NORMAL_CXX_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(NORMAL_LINKER_FLAGS)"

.PHONY: run program test check bench screens measure measure-peers deps run-deps build build-asan \
        build-tsan package build-fuzz fuzz lint format sprites

run: program
	./$(BUILD)/coilix

# The edit-build-test loop: the normal build and its tests, without those labelled "long": the
# tests that start the real program again and again (the saves' crash test, the update kill test,
# the signal tests and the Wayland test) and the long games with huge snakes of the tick's
# pictures and its index. `make test` is the full gate.
# `make check ONLY=game` builds one library's test program alone (coilix_game_tests) and runs its
# tests alone, those of its label (ctest -L game in build/): ONLY is platform, text, game, online,
# screens, app or qt (the Qt shell's).
check: deps
	@$(MAKE) --no-print-directory -j2 --output-sync=target $(if $(ONLY),check-program,build) lint
	cd $(BUILD) && ctest --output-on-failure -j$(CHECK_JOBS) -LE long $(if $(ONLY),-L '^$(ONLY)$$')

.PHONY: check-program
check-program: deps
	@$(call configure-normal,ON)
	cmake --build $(BUILD) -j$(JOBS) --target coilix_$(ONLY)_tests

# The full gate (tools/gate.sh): the normal build alone; then its tests, the package, and the
# other builds with their tests side by side; last the fuzzers. Each stage's output shows when it
# ends; at the end a table of the stages with their wall and processor times.
test: deps
	@sh tools/gate.sh $(FUZZ_TEST_SECONDS)

# The tests of the gate's builds. Those of the real program mostly wait on it: twice as many tests
# as cores run at a time.
TEST_JOBS ?= $(shell echo $$(($(JOBS) * 2)))
# Without the long tests and with no build beside them, make check runs three a core.
CHECK_JOBS ?= $(shell echo $$(($(JOBS) * 3)))
.PHONY: normal-tests asan-tests
normal-tests:
	cd $(BUILD) && ctest --output-on-failure -j$(TEST_JOBS)
asan-tests:
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(TEST_JOBS)

# The package of the normal build, and what it holds: its program is the one the tests ran.
.PHONY: test-package
test-package: package
	sh tests/install/check_install.sh deb $(PACKAGE) $(BUILD)

# Every harness over its seed corpus and the inputs found so far (kept in build-fuzz/corpus/), then
# for FUZZ_SECONDS (default 300) of new inputs each.
fuzz: build-fuzz
	@$(MAKE) --no-print-directory fuzz-runs FUZZ_RUN_SECONDS=$(FUZZ_SECONDS)

# Runs each harness over its committed corpus, then for FUZZ_RUN_SECONDS seconds of new inputs,
# which go to build-fuzz/corpus/<name>; a failing input is kept as
# build-fuzz/artifacts/<name>-crash-... Each harness runs on one core, FUZZ_JOBS of them at a
# time; the first failure starts no more.
FUZZ_JOBS ?= $(JOBS)
.PHONY: fuzz-runs
fuzz-runs:
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@$(MAKE) --no-print-directory -j$(FUZZ_JOBS) $(addprefix fuzz-run-,$(FUZZ_HARNESSES))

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
	cmake --preset bench >/dev/null
	cmake --build build-bench --target coilix_bench
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/coilix_bench $(BENCH_ARGS)

# Every screen at 600 x 600 and 1360 x 740, in English and Russian, as PNG files.
screens: build
	cmake --build $(BUILD) -j$(JOBS) --target coilix_screenshots
	./$(BUILD)/tools/coilix_screenshots $(BUILD)/screens

# The program as a player meets it, under its own Xvfb display: start, memory, CPU, ticks; beside
# it the bare Qt window of tools/floor_window.cpp; then its start and memory on a headless Weston.
measure: build
	cmake --build $(BUILD) -j$(JOBS) --target coilix_floor_window
	/usr/bin/python3 tools/measure.py

# The same figures beside two desktop snake games from Debian (installed first).
measure-peers: build
	@$(MAKE) --no-print-directory deps PACKAGES="gnome-nibbles ksnakeduel"
	cmake --build $(BUILD) -j$(JOBS) --target coilix_floor_window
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

# The normal build's folder is configured again when it was configured otherwise: another build
# type, other compiler's or linker's flags than Debian's (a folder configured before dpkg-dev was
# installed has none), or the tests turned off (make run) where they are wanted (make build).
# $(1) is ON or OFF.
configure-normal = grep -qs '^CMAKE_BUILD_TYPE:STRING=None$$' $(BUILD)/CMakeCache.txt && \
  grep -qsxF 'CMAKE_CXX_FLAGS:STRING=$(NORMAL_CXX_FLAGS)' $(BUILD)/CMakeCache.txt && \
  grep -qsxF 'CMAKE_EXE_LINKER_FLAGS:STRING=$(NORMAL_LINKER_FLAGS)' $(BUILD)/CMakeCache.txt && \
  grep -qs '^COILIX_TESTS:BOOL=$(1)$$' $(BUILD)/CMakeCache.txt || \
  cmake --preset normal -B $(BUILD) $(NORMAL_FLAGS) -DCOILIX_TESTS=$(1) >/dev/null

# The program alone, without the tests. A folder that `make build` configured keeps its tests.
program: run-deps
	@if grep -qs '^COILIX_TESTS:BOOL=ON$$' $(BUILD)/CMakeCache.txt; then $(call configure-normal,ON); \
	else $(call configure-normal,OFF); fi
	cmake --build $(BUILD) -j$(JOBS) --target coilix

build: deps
	@$(call configure-normal,ON)
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake --preset asan -B $(ASAN_BUILD) >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# Only the tests of the threads, under ThreadSanitizer: coilix_thread_tests, built of their files.
build-tsan: deps
	@[ -f $(TSAN_BUILD)/build.ninja ] || cmake --preset tsan -B $(TSAN_BUILD) >/dev/null
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target coilix_thread_tests

# The thread tests under ThreadSanitizer, after a check that its program holds every one of them
# that the normal build's test programs hold (a suite of THREAD_TESTS in a file it lacks would
# silently go untested).
# They run in one process (some seconds), its output kept in thread_tests.log and shown when it
# fails; a run that hangs is ended after THREAD_TESTS_TIMEOUT seconds, naming the test it hung in.
THREAD_TESTS_TIMEOUT ?= 300
.PHONY: thread-tests
list-tests = $(1) --gtest_list_tests --gtest_filter='$(THREAD_TESTS)' | \
  awk '/^[^ ]/ { suite = $$1; next } { print suite $$1 }' | sort
thread-tests:
	@for program in ./$(BUILD)/tests/coilix_*_tests; do $(call list-tests,$$program); done | \
	  sort -u >$(TSAN_BUILD)/thread_tests.expected && \
	[ -s $(TSAN_BUILD)/thread_tests.expected ] && \
	$(call list-tests,./$(TSAN_BUILD)/tests/coilix_thread_tests) >$(TSAN_BUILD)/thread_tests.listed && \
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

# The Debian package of the normal build's program, stripped as Debian strips programs.
package: build
	cmake --build $(BUILD) -j$(JOBS) --target package

# The logic and the fuzz harnesses alone, with clang, libFuzzer, ASan and UBSan.
build-fuzz: deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || cmake --preset fuzz -B $(FUZZ_BUILD) >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# The sources keep the project's format (clang-format), and the linters find nothing
# (tools/lint.sh: shellcheck, flake8, and clang-tidy over a compilation database of its own in
# build-tidy).
lint: deps
	@git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | \
	  xargs -0 -P$(JOBS) -n 25 clang-format --dry-run --Werror
	@sh tools/lint.sh $(JOBS)

format: deps
	clang-format -i $$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

# Rebuilds the sprites and cursors from their text sources.
sprites:
	python3 tools/make_art.py
