# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
CMAKE ?= cmake
CTEST ?= ctest

.PHONY: all deps build build-asan web-configure web-sim web web-bench serve play test test-default test-asan test-web test-fuzz fuzz-long bench soak format clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@$(CMAKE) --preset default >/dev/null
	@$(CMAKE) --build --preset default -j $(JOBS)

build-asan: deps
	@$(CMAKE) --preset asan >/dev/null
	@$(CMAKE) --build --preset asan -j $(JOBS)

# The web build (emscripten): the game's page in build/web/ and the simulator run by node, both
# from one build tree. Debian's emcc needs Debian's node modules; SQLite's source comes from npm
# (web/package-lock.json pins it; no install script runs).
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_BUILD = build/emscripten
# npm writes node_modules/.package-lock.json: installed again only when the lock file changes.
web/node_modules/.package-lock.json: web/package-lock.json
	@cd web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error

web-configure: deps web/node_modules/.package-lock.json
	@$(WEB_ENV) emcmake $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DQZ_WITH_SDL=OFF -DQZ_WITH_JNI=OFF -DQZ_BUILD_BENCH=OFF \
		-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) >/dev/null

web-sim: web-configure
	@$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS) --target quenzel-sim quenzel_assets quenzel_sounds

# build/web/: index.html and what it loads; copy the folder to any static web server.
web: web-configure
	@$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS) --target quenzel-web
	@echo "The web page is in build/web/ (make serve shows it on http://127.0.0.1:8080/)"

# The browser's cascade benchmark and its page, in $(WEB_BUILD)/bench-web/ (make bench opens it).
web-bench: web-configure
	@$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS) --target quenzel-web-bench
	@echo "The cascade benchmark's page is in $(WEB_BUILD)/bench-web/"

serve: web
	@python3 -B scripts/serve_web.py build/web $(or $(PORT),8080)

play: build
	./build/default/proj.linux/quenzel $(ARGS)

test: test-default test-asan test-web test-fuzz

test-default: build
	@echo "== tests (release build) =="
	@$(CTEST) --preset default -j $(JOBS)

test-asan: build-asan
	@echo "== tests (ASan + UBSan build) =="
	@$(CTEST) --preset asan -j $(JOBS)

# The same seeds and moves give the same boards and results on the web as on the desktop; the
# page plays in Debian's chromium (screenshots of each step in $(WEB_BUILD)/browser-test/).
test-web: build web-sim web
	@echo "== the simulator on the web, against the desktop's =="
	@./scripts/web-sim-compare.sh build/default/tools/sim/quenzel-sim $(WEB_BUILD)/tools/sim/quenzel-sim.js
	@echo "== the game in a browser (headless chromium) =="
	@node tests/web/browser_test.mjs build/web $(WEB_BUILD)/browser-test

# The fuzz targets (clang, ASan + UBSan): every seed input again, then a minute of fuzzing each.
test-fuzz: deps
	@echo "== fuzzing (libFuzzer, ASan + UBSan) =="
	@./scripts/fuzz.sh

# An hour of fuzzing for each target.
fuzz-long: deps
	@./scripts/fuzz.sh --long

# One table of every benchmark figure against its budget; exits with 1 when one misses.
# ARGS="--only qz_bench_moves" runs one program, ARGS=--record keeps a new instruction figure.
bench: build web web-bench
	@python3 -B bench/table/bench_table.py $(ARGS)

# The long soak (about two minutes): every level under ASan + UBSan, memcheck over 200 games,
# flat memory over 10,000 games, the same replays across GCC and Clang at -O0 and -O2.
soak: deps
	@./scripts/soak.sh $(ARGS)

format:
	@find engine backend Classes tests bench proj.linux proj.android proj.web tools fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
