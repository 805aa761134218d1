# The two commands of the README: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Our own code stays warning-free: here a warning fails the build (a bare cmake only warns).
WARNING_FLAGS := -DIMAVIEW_WARNINGS_AS_ERRORS=ON
# The asan preset's build tree, and how long make fuzz runs.
ASAN_BUILD := build-asan
FUZZ_SECONDS ?= 60
# The Windows build: cross-compiled with mingw-w64, its tests run under Wine.
WINDOWS_BUILD := build-windows

.PHONY: all setup configure build test test-asan fuzz valgrind run bench bench-windows clean \
	windows test-windows run-windows compositor-root test-compositors

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(WARNING_FLAGS) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# Today's compositors (tests/compositors/) run beside each build's suite when their root is
# there; they run side by side, as each has a compositor and namespace of its own.
COMPOSITOR_JOBS ?= 3
COMPOSITORS_IF_ROOT = @if bash scripts/compositor-root.sh --check; then $(1); else \
	echo "compositor tests skipped: no Debian 13 root with them; make it once with make compositor-root"; fi

# The suite in the normal build, the click tests under valgrind, the suite again in the asan
# build, the bounded fuzz run, then the Windows build's suite under Wine.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -LE compositors
	$(call COMPOSITORS_IF_ROOT,ctest --test-dir $(BUILD) --output-on-failure -L compositors -j $(COMPOSITOR_JOBS))
	$(MAKE) valgrind
	$(MAKE) test-asan
	$(MAKE) fuzz
	$(MAKE) test-windows

# The Windows build in $(WINDOWS_BUILD) (the windows preset: toolchain file and Ninja).
windows: setup
	cmake --preset windows
	cmake --build --preset windows

# Its suite under Wine, in a throw-away prefix inside $(WINDOWS_BUILD) that the tests make
# themselves on the first run.
test-windows: windows
	ctest --preset windows

# The whole suite, GUI tests included, built by clang with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (the asan preset).
test-asan: setup
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -LE compositors
	$(call COMPOSITORS_IF_ROOT,ctest --preset asan -L compositors -j $(COMPOSITOR_JOBS))

# The Debian 13 (trixie) root holding today's compositors, made once outside the clone
# (scripts/compositor-root.sh: /var/cache/imaview/ by default) and again when its package list
# changes.
compositor-root: setup
	bash scripts/compositor-root.sh

# The real program in today's sway, labwc, weston, mutter and KWin, at each scale they offer,
# in the normal and the asan build (tests/compositors/). One alone, e.g. sway at 1.5:
# ctest --test-dir build -R compositor_sway_1.5 --output-on-failure
test-compositors: build compositor-root
	ctest --test-dir $(BUILD) --output-on-failure -L compositors -j $(COMPOSITOR_JOBS)
	cmake --preset asan
	cmake --build --preset asan --target imaview wl-virtual-input
	ctest --preset asan -L compositors -j $(COMPOSITOR_JOBS)

# The loader fuzzer for FUZZ_SECONDS from the seeds in tests/fuzz/corpus, in the asan build.
fuzz: setup
	cmake --preset asan
	cmake --build --preset asan --target imaview_fuzz_loader
	bash tests/fuzz/run-fuzz.sh $(ASAN_BUILD)/tests/fuzz/imaview_fuzz_loader $(FUZZ_SECONDS)

# The main window's click tests under valgrind's memcheck in their own Xvfb: any memory error,
# or a leak outside the system libraries in tests/sanitizer/valgrind.supp, fails it.
valgrind: build
	bash tests/run-in-xvfb.sh valgrind --error-exitcode=1 --leak-check=full \
		--show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
		--track-origins=yes --suppressions=tests/sanitizer/valgrind.supp \
		$(BUILD)/tests/ui/ui_test --gtest_filter='Form1Test.*:*KeyPressTest.*'

run: build
	mkdir -p $(BUILD)/run
	$(BUILD)/samples/make-demo-image $(BUILD)/run/1.ima
	cd $(BUILD)/run && ../ui/imaview

# The Windows program under Wine on your display, in the build's own Wine prefix.
run-windows: windows
	mkdir -p $(WINDOWS_BUILD)/run
	cd $(WINDOWS_BUILD)/run && bash ../../tests/wine/wine-run.sh ../wine \
		../samples/make-demo-image.exe 1.ima && \
		bash ../../tests/wine/wine-run.sh ../wine ../ui/imaview.exe

bench: build
	bash tests/run-in-xvfb.sh $(BUILD)/bench/imaview-bench --benchmark_repetitions=9 \
		--benchmark_report_aggregates_only=true
	bash tests/wayland/run-in-sway.sh --input $(BUILD)/tests/wayland/client/wl-virtual-input \
		$(BUILD)/bench/wayland/imaview-bench-wayland --benchmark_repetitions=9 \
		--benchmark_report_aggregates_only=true

# The Windows benchmarks under Wine, in a prefix, wineserver and Xvfb of their own inside
# $(WINDOWS_BUILD): start-up and the click, each against a bare Win32 program in the same run.
bench-windows: setup
	cmake --preset windows
	cmake --build --preset windows --target imaview-bench-startup imaview-bench-click
	bash bench/win32/run-bench.sh $(WINDOWS_BUILD)

# The Windows program's soak: at least 70,000 presses on the real imaview.exe under Wine, with
# real keys, in a prefix and X server of its own in $(WINDOWS_BUILD)/soak
# (tests/reliability/win32/soak-windows.sh). It takes 10 to 17 minutes, so CI leaves it out.
.PHONY: soak-windows
soak-windows: setup
	cmake --preset windows
	cmake --build --preset windows --target imaview imaview-soak-figures
	bash tests/reliability/win32/soak-windows.sh $(WINDOWS_BUILD)

# The Debian package, made by CPack in $(BUILD); older ones go first so one .deb is left.
# CPack writes the .deb's own members with the umask's modes: 022, as Debian's tools do.
.PHONY: package package-check
package: build
	rm -f $(BUILD)/imaview_*.deb
	umask 022 && cmake --build $(BUILD) --target package

# Installs the package into this system with apt-get, starts it in its own Xvfb and removes
# it again. Not part of `make test`, since it changes the system.
package-check: package
	bash tests/packaging/deb-check.sh $(BUILD)

# The Windows packages, from the cross build of `make windows`: the portable zip
# (imaview.exe and README.txt) and the NSIS installer, both named with the project version.
.PHONY: package-windows package-windows-check
package-windows: windows
	bash scripts/package-windows.sh $(WINDOWS_BUILD)

# Both packages under Wine, in a prefix of their own and their own Xvfb: the zip's program
# starts; the installer's /S install, shortcut and uninstall entry; the program started through
# the shortcut; and the /S uninstall, which must leave nothing behind. Touches nothing outside
# $(WINDOWS_BUILD)/package-check.
package-windows-check: package-windows
	bash tests/packaging/windows-package-check.sh $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)

# Two clean builds of the committed HEAD in two other folders give the same .deb, zip and
# installer, byte for byte. CI runs the .deb half.
.PHONY: package-reproducible
package-reproducible: setup
	bash tests/packaging/reproducible-check.sh deb windows

# The pictures of the icon in docs/, made from the built files: the 256 px icon the README
# shows at its top, and the 16, 32, 48 and 256 px icons side by side, each at its own size
# (">": montage only shrinks, and nothing here is larger than its 256 px cell).
.PHONY: docs-icons
docs-icons: configure
	cmake --build $(BUILD) --target imaview_icon
	cp $(BUILD)/icons/imaview-256.png docs/icon-256.png
	montage -background none -fill '#606060' -font DejaVu-Sans -pointsize 14 -label '%w px' \
		$(BUILD)/icons/imaview-16.png $(BUILD)/icons/imaview-32.png \
		$(BUILD)/icons/imaview-48.png $(BUILD)/icons/imaview-256.png \
		-tile 4x1 -geometry '256x256>+12+6' -gravity south -strip PNG32:docs/icon-sizes.png
