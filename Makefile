# The README's two commands: `make run` and `make test`. Both install what is missing first.

# Every Debian package the project needs to build, test and run.
PACKAGES := cmake ninja-build g++ make qt6-base-dev qt6-base-dev-tools \
            fonts-liberation2 fonts-dejavu-core

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps configure build run test art clean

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

# Redraws the icons, glyphs and animation under resources/ from their generator.
art: deps
	cmake -S resources/art -B $(BUILD)-art -G Ninja
	cmake --build $(BUILD)-art
	./$(BUILD)-art/drawart resources
	./$(BUILD)-art/drawart --check resources

clean:
	rm -rf $(BUILD) $(BUILD)-art
