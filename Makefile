# Quick start: `make play` starts the game on the shipped course; `make test` runs every test.
# Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build play test bench clean windows windows-test windows-sources dist package

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DZENTORRA_WERROR=ON -DZENTORRA_BENCHMARKS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game runs in a folder of its own, so that its backup file never lands in the source tree.
# Only the game (and its sound module) is built. The shipped course and cards are copied there
# only when missing, so that edits made to them in that folder survive the next run.
PLAYDIR ?= $(BUILD)/play

play: configure
	cmake --build $(BUILD) -j $(JOBS) --target zentorra
	mkdir -p $(PLAYDIR)
	for shipped in data/icdata.csv data/carddata.csv; do \
	    [ -e "$(PLAYDIR)/$${shipped#data/}" ] || cp "$$shipped" $(PLAYDIR)/; \
	done
	cd $(PLAYDIR) && "$(abspath $(BUILD))/app/zentorra"

# The phones' tests need a browser, vde2's delayed links and Node.js besides the build's packages.
test: build
	@bash tools/install-deps.sh --phone-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The figures, printed and never checked; CI runs the same list after its tests.
# BENCH_TIME shortens the Google Benchmark runs (for instance BENCH_TIME=0.2).
BENCH_TIME ?=
bench_flags = $(if $(BENCH_TIME),--benchmark_min_time=$(BENCH_TIME))

bench: build
	$(BUILD)/bench/startup_figures
	bash bench/OnXvfb.sh $(BUILD)/bench/startup_figures 21 xcb || \
	    echo "(no start-up figures on a virtual display: Xvfb did not start)"
	bash bench/OnXvfb.sh $(BUILD)/bench/long_event_memory || \
	    echo "(no figure of a long event on a virtual display: Xvfb did not start)"
	$(BUILD)/bench/simulation_benchmark $(bench_flags)
	$(BUILD)/bench/simulation_memory
	$(BUILD)/bench/board_benchmark $(bench_flags)
	$(BUILD)/bench/stage_benchmark
	$(BUILD)/bench/results_benchmark
	cd $(BUILD) && bench/record_benchmark
	cd $(BUILD) && bench/report_memory
	bash bench/XvfbCpuProbe.sh $(BUILD)/app/zentorra data || \
	    echo "(no CPU figure: the probe could not drive the game)"
	$(BUILD)/bench/phone_fairness
	bash tests/browser/NodePackages.sh $(BUILD)/tests/browser/node && \
	    bash bench/PhoneFigures.sh $(BUILD)/app/zentorra data $(BUILD)/tests/browser/node || \
	    echo "(no phone figures: the probe could not drive the game and its phones)"

# The release tarball $(BUILD)/zentorra-VERSION.tar.xz, the upstream source of the Debian package.
dist:
	bash tools/make-dist.sh $(BUILD)

# The Debian package built twice from that tarball and compared, its tests run, linted,
# installed and its autopkgtest run (in build-package/).
package:
	JOBS=$(JOBS) bash tools/check-package.sh build-package

# The Windows programs cross-built with MinGW-w64, and their zip and installer in
# build-windows/packages/. Makes Qt for Windows first when this machine has none.
windows:
	bash tools/windows/build.sh build-windows && bash tools/windows/package.sh build-windows

# The source of the Qt that the Windows packages ship, to publish beside them: Debian's source
# packages of the exact versions used and the scripts that built Qt from them, in
# build-windows/packages/Zentorra-<version>-windows-sources.tar.
windows-sources:
	bash tools/windows/sources.sh build-windows

# The rules and course-tool tests under Wine, then the packaged programs under Wine on Xvfb.
# Wine now and then fails to start a program at all (no output, within a tenth of a second):
# a failed test gets a second run.
windows-test: windows
	cd build-windows && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2
	bash tests/windows/run.sh build-windows

clean:
	rm -rf $(BUILD)
