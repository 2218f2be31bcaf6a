# The commands of the README. Each installs what is missing first.
BUILD      := build
SANITIZE   := $(BUILD)/sanitize
FUZZ       := $(BUILD)/fuzz
PACKAGE    := $(BUILD)/package
PACKAGES   := $(BUILD)/packages
SOFTWARE   := $(BUILD)/software-extended
ARM64      := $(BUILD)/aarch64
ARM64_PACKAGE := $(BUILD)/package-aarch64
ARM64_TOOLCHAIN := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake
WEB        := $(BUILD)/wasm
SITE       := $(BUILD)/web
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 20
DEB_BUILDFLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

.PHONY: run test deps build package web bench clean software-extended arm64

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The Debian packages, built as Debian builds its own: with its hardening flags, stripped. The
# calculator and the terminal window are also cross-built for arm64.
package_flags = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECKONER_TESTS=OFF -DRECKONER_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(1) $(DEB_BUILDFLAGS) CXXFLAGS) $$($(1) $(DEB_BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(1) $(DEB_BUILDFLAGS) LDFLAGS)" \
	  -DRECKONER_PACKAGE_DIRECTORY=$(CURDIR)/$(PACKAGES)
package: deps
	cmake -S . -B $(PACKAGE) $(call package_flags,) >/dev/null
	cmake --build $(PACKAGE) -j $(JOBS)
	cmake -S . -B $(ARM64_PACKAGE) $(ARM64_TOOLCHAIN) $(call package_flags,DEB_HOST_ARCH=arm64) >/dev/null
	cmake --build $(ARM64_PACKAGE) -j $(JOBS)
	rm -f $(PACKAGES)/*.deb
	cd $(PACKAGE) && cpack
	cd $(ARM64_PACKAGE) && cpack
	@ls -1 $(PACKAGES)/*.deb

# The page: the program compiled to WebAssembly with Debian's emscripten, and the static site
# around it in $(SITE); reckoner-calc.js, the tool for node, in $(WEB)/tools. Debian's emscripten
# runs its optimizer on node, which finds Debian's acorn through NODE_PATH.
web: deps
	NODE_PATH=/usr/share/nodejs cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) -DRECKONER_WEB_SITE=$(CURDIR)/$(SITE) \
	  -DRECKONER_ALL_SUITES=$(if $(ALL_SUITES),ON,OFF) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)
	@echo "The page is in $(SITE); try it with: python3 -m http.server -b 127.0.0.1 -d $(SITE)"

run: build
	./$(BUILD)/frontends/reckoner

# The engine with its extended values in software, on x86-64: its tests, no x87 instruction,
# and reckoner-calc against the reference model and line for line against the x87's build.
software-extended: build
	cmake -S . -B $(SOFTWARE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECKONER_SOFTWARE_EXTENDED=ON -DRECKONER_BENCH=OFF \
	  -DRECKONER_OTHER_CALC=$(CURDIR)/$(BUILD)/tools/reckoner-calc >/dev/null
	cmake --build $(SOFTWARE) -j $(JOBS) --target engine_tests reckoner-calc
	cd $(SOFTWARE) && ctest --output-on-failure -j $(JOBS) -L '^(engine|reference)$$'

# The programs and tests cross-built for arm64 and run under qemu-user: the engine's and the
# program's tests, and reckoner-calc against the reference model and line for line against the
# x86-64 build.
arm64: build
	cmake -S . -B $(ARM64) $(ARM64_TOOLCHAIN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECKONER_BENCH=OFF \
	  -DRECKONER_OTHER_CALC=$(CURDIR)/$(BUILD)/tools/reckoner-calc >/dev/null
	cmake --build $(ARM64) -j $(JOBS) --target reckoner-calc reckoner engine_tests platform_tests program_tests
	@echo "arm64: the tests of windows in processes of their own are left out: qemu-user hangs in a forked child"
	cd $(ARM64) && ctest --output-on-failure -j $(JOBS) -L '^(engine|program|reference)$$' -E '^KeptResultsSharedTest\.'

# Every suite runs: one left out for want of a tool fails the configuration (make deps installs them).
test: ALL_SUITES := yes
test: build package software-extended arm64 web
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRECKONER_FUZZ=ON -DRECKONER_SANITIZE=ON -DRECKONER_TESTS=OFF -DRECKONER_BENCH=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target engine_fuzzer program_fuzzer kept_file_fuzzer input_decoder_fuzzer
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DRECKONER_SANITIZE=ON -DRECKONER_BENCH=OFF -DRECKONER_ALL_SUITES=ON \
	  -DRECKONER_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/engine_fuzzer \
	  -DRECKONER_PROGRAM_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/program_fuzzer \
	  -DRECKONER_KEPT_FILE_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/kept_file_fuzzer \
	  -DRECKONER_INPUT_DECODER_FUZZER=$(CURDIR)/$(FUZZ)/fuzz/input_decoder_fuzzer \
	  -DRECKONER_PACKAGES=$(CURDIR)/$(PACKAGES) >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)
	cd $(WEB) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/engine_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/platform_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/program_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/terminal_bench --benchmark_min_time=0.2
	./$(BUILD)/bench/reckoner_bench
	python3 bench/compare-with-bc.py $(BUILD)/tools/reckoner-calc
	if [ -x $(BUILD)/bench/desktop_bench ]; then scripts/virtual-desktop.sh ./$(BUILD)/bench/desktop_bench; fi
	if [ -f $(SITE)/index.html ] && [ -d tests/web/node_modules ]; then node bench/web_page.js $(SITE); fi

clean:
	rm -rf $(BUILD)
