"""Times the value containers from Python beside the native containers they stand in
for, in one run: 100,000 int64 elements each way. ValueMap: m[k] = k, then m[k] for
every key (beside a dict); ValueSet: add, then `in` for every element (beside a set);
ValueVector: append, then a walk over the elements (beside a list). The last column is
the value container's best time over the native one's. Times are the process's CPU
time, which the load of a shared machine disturbs less than the wall clock.

Usage: .venv/bin/python bench/py_containers.py [repeats]"""
import sys
import time

import zlzorun as z

COUNT = 100_000
INT64 = z.Type.INT64


def map_loop(container):
    for key in range(COUNT):
        container[key] = key
    for key in range(COUNT):
        container[key]


def set_loop(container):
    for key in range(COUNT):
        container.add(key)
    for key in range(COUNT):
        key in container


def vector_loop(container):
    for key in range(COUNT):
        container.append(key)
    for _ in container:
        pass


# (what, loop, makes the value container, makes the native one)
CASES = [
    ("ValueMap set then get", map_loop, lambda: z.ValueMap(z.TypeMap(INT64, INT64)), dict),
    ("ValueSet add then in", set_loop, lambda: z.ValueSet(z.TypeSet(INT64)), set),
    ("ValueVector append then iterate", vector_loop, lambda: z.ValueVector(z.TypeVector(INT64)), list),
]


def best(loop, make, repeats):
    times = []
    for _ in range(repeats):
        container = make()
        start = time.process_time()
        loop(container)
        times.append(time.process_time() - start)
    return min(times)


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    print(f"{'case':<34} {'value ms':>10} {'native ms':>10} {'ratio':>7}")
    for what, loop, make_value, make_native in CASES:
        value_time = best(loop, make_value, repeats)
        native_time = best(loop, make_native, repeats)
        print(f"{what:<34} {value_time * 1e3:>10.1f} {native_time * 1e3:>10.1f} {value_time / native_time:>7.1f}")


if __name__ == "__main__":
    main()
