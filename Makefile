# The README's two commands: `make run` and `make test`. Both install what is missing first.

# Every Debian package the project needs to build, test and run.
PACKAGES := cmake ninja-build g++ make qt6-base-dev qt6-base-dev-tools qt6-base-private-dev \
            qt6-translations-l10n qt6-gtk-platformtheme xvfb xauth xdotool x11-utils \
            fonts-liberation2 fonts-dejavu-core \
            desktop-file-utils appstream dpkg-dev file valgrind \
            orca at-spi2-core dbus openbox

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test test-sanitize soak bench install package art clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	./$(BUILD)/kalinora

test: build
	ctest --test-dir $(BUILD) --output-on-failure

# Installs the program under PREFIX (`make install PREFIX=/tmp/x`), through sudo when the
# folder is not writable.
install: build
	@dir=$(DESTDIR)$(PREFIX); while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	$$([ -w "$$dir" ] || echo sudo) cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD), for `sudo apt-get install ./$(BUILD)/kalinora_*.deb`.
package: build
	cmake --build $(BUILD) --target package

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
test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALINORA_SANITIZE=ON
	cmake --build $(BUILD)-sanitize
	$(SANITIZE_ENV) ctest --test-dir $(BUILD)-sanitize --output-on-failure

# A long random walk through the windows, on a new path each time; `make soak SOAK_KEY=N` replays one.
SOAK_KEY ?= $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
soak: build
	@echo "soak key $(SOAK_KEY)"
	KALINORA_SOAK_KEY=$(SOAK_KEY) KALINORA_SOAK_STEPS=100000 QT_QPA_PLATFORM=offscreen \
	    ./$(BUILD)/autotests/tst_soak

# Start-up and answer figures (README, Performance), from a Release build of their own.
bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALINORA_BENCHMARKS=ON \
	    -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench
	bench/run.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-art $(BUILD)-bench $(BUILD)-sanitize
