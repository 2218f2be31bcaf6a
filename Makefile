# The commands of the README. Each installs what is missing first.
BUILD      := build
SANITIZE   := $(BUILD)/sanitize
FUZZ       := $(BUILD)/fuzz
PACKAGE    := $(BUILD)/package
PACKAGES   := $(BUILD)/packages
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 20
DEB_BUILDFLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

.PHONY: run test deps build package bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The Debian packages, built as Debian builds its own: with its hardening flags, stripped.
package: deps
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECKONER_TESTS=OFF -DRECKONER_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_BUILDFLAGS) CXXFLAGS) $$($(DEB_BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILDFLAGS) LDFLAGS)" \
	  -DRECKONER_PACKAGE_DIRECTORY=$(CURDIR)/$(PACKAGES) >/dev/null
	cmake --build $(PACKAGE) -j $(JOBS)
	rm -f $(PACKAGES)/*.deb
	cd $(PACKAGE) && cpack
	@ls -1 $(PACKAGES)/*.deb

run: build
	./$(BUILD)/frontends/reckoner

# Every suite runs: one left out for want of a tool fails the configuration (make deps installs them).
test: build package
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRECKONER_FUZZ=ON -DRECKONER_SANITIZE=ON -DRECKONER_TESTS=OFF -DRECKONER_BENCH=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target engine_fuzzer program_fuzzer
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DRECKONER_SANITIZE=ON -DRECKONER_BENCH=OFF -DRECKONER_ALL_SUITES=ON \
	  -DRECKONER_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/engine_fuzzer \
	  -DRECKONER_PROGRAM_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/program_fuzzer \
	  -DRECKONER_PACKAGES=$(CURDIR)/$(PACKAGES) >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/engine_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/platform_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/program_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/terminal_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/reckoner_bench
	python3 bench/compare-with-bc.py $(BUILD)/tools/reckoner-calc
	if [ -x $(BUILD)/bench/desktop_bench ]; then scripts/virtual-desktop.sh ./$(BUILD)/bench/desktop_bench; fi

clean:
	rm -rf $(BUILD)
