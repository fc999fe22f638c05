# make demo: install everything, build, run the examples.
# make test: install everything, build with the tests, run every C++ and Python test.
.PHONY: setup demo test bench fuzz clean

setup:
	./scripts/setup.sh

demo: setup
	./scripts/build.sh
	./.venv/bin/python examples/demo.py
	./.venv/bin/python examples/serve_and_sync.py

test: setup
	./scripts/test.sh

bench: setup
	./scripts/bench.sh

fuzz: setup
	./scripts/fuzz.sh

clean:
	rm -rf build
