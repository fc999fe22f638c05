# make demo: install everything, build, run the examples.
# make test: install everything, build with the tests, check that clang compiles the
#   sources too, run every C++ and Python test, the Python ones also on the oldest and
#   the newest supported interpreter found here.
# make test-pythons: the same with the Python suite on every supported interpreter found.
# make wheel: a self-contained wheel in dist/ for each supported interpreter found.
# make compare REFS="342eba5 89bb269": build each ref and the working tree, compare them
#   on every public path (scripts/compare.sh; QUICK=1 for a smoke run).
# make fuzz: build the fuzz targets with clang and the sanitizers, run each a minute.
.PHONY: setup demo test test-pythons wheel bench compare fuzz clean

setup:
	./scripts/setup.sh

demo: setup
	./scripts/build.sh
	./.venv/bin/python examples/demo.py
	./.venv/bin/python examples/serve_and_sync.py

test: setup
	./scripts/test.sh

test-pythons: setup
	./scripts/test.sh --all-pythons

wheel: setup
	./scripts/wheel.sh

bench: setup
	./scripts/bench.sh

compare: setup
	./scripts/compare.sh $(if $(QUICK),--quick) $(REFS)

fuzz: setup
	./scripts/fuzz.sh

clean:
	rm -rf build dist
