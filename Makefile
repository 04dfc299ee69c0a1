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

bench: build
	@for b in build/default/bench/qz_bench_*; do echo "== $$b =="; $$b; done

format:
	@find engine Classes tests bench proj.linux tools -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
