# Quick start: `make test` installs what is missing, builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps build test clean

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
