# The two everyday commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
CMAKE ?= cmake
CTEST ?= ctest

.PHONY: all deps build build-asan play test test-default test-asan bench format clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@$(CMAKE) --preset default >/dev/null
	@$(CMAKE) --build --preset default -j $(JOBS)

build-asan: deps
	@$(CMAKE) --preset asan >/dev/null
	@$(CMAKE) --build --preset asan -j $(JOBS)

play: build
	./build/default/proj.linux/quenzel $(ARGS)

test: test-default test-asan

test-default: build
	@echo "== tests (release build) =="
	@$(CTEST) --preset default -j $(JOBS)

test-asan: build-asan
	@echo "== tests (ASan + UBSan build) =="
	@$(CTEST) --preset asan -j $(JOBS)

# Frame and start-up benchmarks need a display; without one they get a virtual X server.
bench: build
	@for b in build/default/bench/qz_bench_*; do echo "== $$b =="; \
	  if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    xvfb-run -a -s "-screen 0 800x1000x24" $$b; else $$b; fi; done

format:
	@find engine Classes tests bench proj.linux tools -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
