# The README's two commands: `make run` and `make test` (docs/building.md). Both install what is
# missing first, each only what it needs.

# Every Debian package the project needs, in four groups. Building, running and packaging
# (make run, install, package): the compiler and Qt, Qt's Wayland plugin and Russian texts,
# Wayland's client library with the xdg-shell protocol and its scanner, CUPS's client library
# (to learn whether a print job was taken), the fonts, and what CPack and the hardening flags
# call on (dpkg-dev, file).
RUN_PACKAGES := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools \
                qt6-base-private-dev libwayland-dev libwayland-bin wayland-protocols libcups2-dev \
                qt6-wayland qt6-translations-l10n \
                fonts-liberation2 fonts-dejavu-core dpkg-dev file
# Testing (make test and the other checks): virtual X and Wayland displays, an X window
# manager, Python with the X test library for pressing and holding keys on them, GTK's platform
# theme and the Adwaita style for dark desktops, the screen reader, the validators and lintian, Valgrind for the benchmarks, and for printing a private
# CUPS server with its clients and IPP tool, the PDF printer and Ghostscript under it, and the
# PDF readers and checker.
TEST_PACKAGES := xvfb xauth xdotool x11-utils x11-apps x11-xkb-utils python3 libxtst6 openbox \
                 weston qt6-gtk-platformtheme adwaita-qt6 \
                 orca at-spi2-core dbus desktop-file-utils appstream lintian man-db valgrind \
                 cups-daemon cups-client cups-ipp-utils printer-driver-cups-pdf ghostscript \
                 poppler-utils qpdf
# The Windows targets: MinGW-w64, Wine and NSIS.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine64 fonts-wine nsis
# Editing the windows' forms (make ui-check): Qt Designer.
DESIGN_PACKAGES := designer-qt6

# The packages' time stamps (and so the .deb's bytes) follow the commit, as Debian's tools do.
export SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
PREFIX ?= /usr/local

.PHONY: all deps deps-test deps-windows configure build build-tests run test check test-sanitize soak fuzz-help \
        bench install package package-check reproducible art clean debian13-root test-debian13 in-debian13 \
        windows test-windows windows-installer windows-qt bench-windows deps-design ui-check

all: build

# Installs the packages of $(1) that are missing.
define install-missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(RUN_PACKAGES))
deps-test:
	$(call install-missing,$(RUN_PACKAGES) $(TEST_PACKAGES))
deps-windows:
	$(call install-missing,$(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACKAGES))
deps-design:
	$(call install-missing,$(TEST_PACKAGES) $(DESIGN_PACKAGES))

CMAKE_FLAGS ?=
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	./$(BUILD)/kalinora

# The program, then the suite's own programs, which `make run` does not build.
build-tests: build
	cmake --build $(BUILD) --target tests

test: deps-test build-tests
	ctest --test-dir $(BUILD) --output-on-failure

# The quick loop: the tests that need no display, screen reader or package tools (labels logic
# and windows), two at a time.
check: build-tests
	ctest --test-dir $(BUILD) -L '^(logic|windows)$$' --output-on-failure -j2

# Installs the program under PREFIX (`make install PREFIX=/tmp/x`), through sudo when the
# folder is not writable.
install: build
	@dir=$(DESTDIR)$(PREFIX); while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	$$([ -w "$$dir" ] || echo sudo) cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD), for `sudo apt-get install ./$(BUILD)/kalinora_*.deb`.
package: build
	cmake --build $(BUILD) --target package

# Installs that .deb on this system with APT, starts the installed program and removes it: for
# a system that may be changed, such as the Debian 13 root (`make in-debian13 TARGET=package-check`).
package-check: package
	$(SUDO) releases/package-check.sh $(BUILD)

# Builds the .deb of the commit checked out twice, in two fresh clones in different folders,
# and compares the two files (REPRO_DIR keeps them).
REPRO_DIR ?= /tmp/kalinora-reproducible
reproducible: deps
	rm -rf $(REPRO_DIR) && mkdir -p $(REPRO_DIR)
	git clone -q $(CURDIR) $(REPRO_DIR)/a && git -C $(REPRO_DIR)/a checkout -q $$(git rev-parse HEAD)
	git clone -q $(CURDIR) $(REPRO_DIR)/second/clone && \
	    git -C $(REPRO_DIR)/second/clone checkout -q $$(git rev-parse HEAD)
	env -u SOURCE_DATE_EPOCH $(MAKE) -C $(REPRO_DIR)/a package CMAKE_FLAGS=-DBUILD_TESTING=OFF
	env -u SOURCE_DATE_EPOCH $(MAKE) -C $(REPRO_DIR)/second/clone package CMAKE_FLAGS=-DBUILD_TESTING=OFF
	cmp $(REPRO_DIR)/a/$(BUILD)/kalinora_*.deb $(REPRO_DIR)/second/clone/$(BUILD)/kalinora_*.deb
	@echo "reproducible: the two .debs are identical"; sha256sum $(REPRO_DIR)/a/$(BUILD)/kalinora_*.deb

# Redraws the icons, glyphs and animation under resources/ from their generator.
art: deps
	cmake -S resources/art -B $(BUILD)-art -G Ninja
	cmake --build $(BUILD)-art
	./$(BUILD)-art/drawart resources
	./$(BUILD)-art/drawart --check resources

# The whole suite again, built with AddressSanitizer, LeakSanitizer and UBSan; any report fails.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/autotests/sanitizers.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps-test
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALINORA_SANITIZE=ON
	cmake --build $(BUILD)-sanitize --target all tests
	$(SANITIZE_ENV) ctest --test-dir $(BUILD)-sanitize --output-on-failure

# The forms as Qt Designer writes them: each opened and saved in Designer comes out the same.
ui-check: deps-design
	autotests/xvfb.sh autotests/openbox.sh resources/designer-check.sh

# A long random walk through the windows, on a new path each time; `make soak SOAK_KEY=N` replays one.
SOAK_KEY ?= $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
soak: build-tests
	@echo "soak key $(SOAK_KEY)"
	KALINORA_SOAK_KEY=$(SOAK_KEY) KALINORA_SOAK_STEPS=100000 QT_QPA_PLATFORM=offscreen \
	    ./$(BUILD)/autotests/tst_soak

# The help viewer fed generated help files; prints the slowest against the program's own help.
# FUZZ_FILES=N files (2000 by default), FUZZ_KEY=N replays a run; the cases go to a log, whose
# last line names the one that crashed, should one.
fuzz-help: build
	cmake --build $(BUILD) --target fuzz_help
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/autotests/fuzz_help 2>$(BUILD)/fuzz_help.log || \
	    { tail -n 2 $(BUILD)/fuzz_help.log; exit 1; }

# Start-up and answer figures (docs/performance.md), from a Release build of their own.
bench: deps-test
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALINORA_BENCHMARKS=ON \
	    -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench
	bench/run.sh $(BUILD)-bench

# --- Debian 13, in a root of its own kept between runs (docs/building.md) ----------------------
# The root is made once with mmdebstrap from this machine's Debian mirror, with every package
# above; inside, the same targets run as on a Debian 13 machine, in build folders of their own.
DEBIAN13_ROOT ?= $(HOME)/.cache/kalinora/debian13
IN_DEBIAN13 = $(SUDO) releases/debian-root.sh trixie $(DEBIAN13_ROOT) \
    "$(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACKAGES)"
DEBIAN13_MAKE = $(IN_DEBIAN13) make BUILD=$(BUILD)-debian13

debian13-root:
	$(call install-missing,mmdebstrap)
# The whole suite, as `make test` on Debian 13, then the package installed there and started.
test-debian13: debian13-root
	$(DEBIAN13_MAKE) test package-check
# Any other target there: `make in-debian13 TARGET=bench`.
TARGET ?= test
in-debian13: debian13-root
	$(DEBIAN13_MAKE) $(TARGET)

# --- Windows, cross-built here with MinGW-w64 and tested under Wine (docs/windows.md) ---------
# Qt 6.8.2 for Windows comes as a tarball: the shared one, or the one `make windows-qt` builds.
# Its tools are the host's Qt 6.8 tools, Debian 13's: on another release the Windows targets run
# in the Debian 13 root above, in its build folders.
WIN_BUILD ?= $(BUILD)-windows
QT_WIN_NAME := qt6.8.2-mingw-w64-x86_64
QT_WIN_CACHE ?= $(HOME)/.cache/kalinora
QT_WIN_TARBALL ?= $(firstword $(wildcard ../shared/windows/$(QT_WIN_NAME).tar.xz) \
                              $(QT_WIN_CACHE)/$(QT_WIN_NAME).tar.xz)
QT_WIN := $(WIN_BUILD)/qt-mingw
WIN_TOOLCHAIN := $(QT_WIN)/lib/cmake/Qt6/qt.toolchain.cmake

DEBIAN_RELEASE := $(shell . /etc/os-release 2>/dev/null && echo "$$VERSION_ID")
ifneq ($(DEBIAN_RELEASE),13)
windows windows-installer test-windows bench-windows windows-qt: debian13-root
	$(DEBIAN13_MAKE) $@
else
# Unpacked into the build folder, with Qt's Russian texts (Debian's, of the same Qt version)
# where a Qt installation keeps them.
$(WIN_TOOLCHAIN):
	@[ -f "$(QT_WIN_TARBALL)" ] || { echo "No Qt for Windows: $(QT_WIN_TARBALL) is missing" \
	    "(put it in ../shared/windows/, or build it with make windows-qt)"; exit 1; }
	rm -rf $(QT_WIN) && mkdir -p $(QT_WIN)
	tar xJf $(QT_WIN_TARBALL) -C $(QT_WIN) --strip-components=1
	mkdir -p $(QT_WIN)/translations
	cp /usr/share/qt6/translations/qtbase_ru.qm $(QT_WIN)/translations/

$(WIN_BUILD)/build.ninja: | $(WIN_TOOLCHAIN)
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/$(WIN_TOOLCHAIN)

# kalinora.exe, and the folder that runs on a bare Windows: $(WIN_BUILD)/deploy.
windows: deps-windows $(WIN_BUILD)/build.ninja
	cmake --build $(WIN_BUILD) --target deploy

# $(WIN_BUILD)/kalinora-<version>-win64.exe
windows-installer: windows
	cmake --build $(WIN_BUILD) --target windows-installer

# Everything built for Windows, run by CTest under Wine in a fresh prefix on a virtual display.
test-windows: windows-installer
	cmake --build $(WIN_BUILD) --target all tests
	rm -rf $(WIN_BUILD)/wineprefix
	autotests/xvfb.sh sh -c 'ctest --test-dir $(WIN_BUILD) \
	    --output-on-failure -j2; status=$$?; $(WIN_BUILD)/wine-run.sh --end; exit $$status'

# Start-up of the Windows build under Wine against a bare Qt window built the same way.
bench-windows: deps-windows | $(WIN_TOOLCHAIN)
	cmake -S . -B $(WIN_BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DKALINORA_BENCHMARKS=ON -DBUILD_TESTING=OFF -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/$(WIN_TOOLCHAIN)
	cmake --build $(WIN_BUILD)-bench --target bench_bare bench_kalinora
	autotests/xvfb.sh windows/bench-wine.sh $(WIN_BUILD)-bench

# Builds the Qt tarball above from Debian's qt6-base source into $(QT_WIN_CACHE) (about an
# hour on two cores). Needs a deb-src line in the APT sources for `apt-get source`.
windows-qt: deps-windows
	windows/build-qt.sh $(QT_WIN_CACHE) $(QT_WIN_NAME)

endif

clean:
	rm -rf $(BUILD) $(BUILD)-art $(BUILD)-bench $(BUILD)-sanitize $(WIN_BUILD) $(WIN_BUILD)-bench
