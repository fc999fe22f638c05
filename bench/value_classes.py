"""Times the scalar value classes on their main roads beside the native Python
objects they stand in for: a million constructions (shared default and special
values, new numbers, a value of the class itself), the zero-copy export of a 100 MB
blob against a copy of it, and item reads in a loop.

Usage: .venv/bin/python bench/value_classes.py [repeats]"""
import sys
import timeit

import zlzorun as z

BLOB = z.ValueBlob(bytes(100_000_000))
NATIVE = bytes(100_000_000)
SMALL = z.ValueBlob(bytes(range(256)) * 4)
INT8 = z.ValueInt8(5)

# (what, statement, times it runs per repeat)
CASES = [
    ("ValueInt8() (shared zero)", "z.ValueInt8()", 1_000_000),
    ("ValueInt8(5) (new value)", "z.ValueInt8(5)", 1_000_000),
    ("ValueInt8(INT8) (shared)", "z.ValueInt8(INT8)", 1_000_000),
    ("int(5)", "int(5)", 1_000_000),
    ("ValueDouble(0.0) (shared zero)", "z.ValueDouble(0.0)", 1_000_000),
    ("ValueDouble(2.5) (new value)", "z.ValueDouble(2.5)", 1_000_000),
    ("float(2.5)", "float(2.5)", 1_000_000),
    ("ValueString('abc')", "z.ValueString('abc')", 1_000_000),
    ("ValueInt8 == int", "INT8 == 5", 1_000_000),
    ("hash(ValueInt8)", "hash(INT8)", 1_000_000),
    ("memoryview of a 100 MB blob", "memoryview(BLOB)", 1_000),
    ("bytes of a 100 MB blob (a copy)", "bytes(BLOB)", 5),
    ("ValueBlob of 100 MB bytes (a copy)", "z.ValueBlob(NATIVE)", 5),
    ("blob[i] over 1024 bytes", "for i in range(1024): SMALL[i]", 1_000),
]


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    names = {"z": z, "BLOB": BLOB, "NATIVE": NATIVE, "SMALL": SMALL, "INT8": INT8}
    print(f"{'case':<38} {'runs':>9} {'best ns/run':>12}")
    for what, statement, number in CASES:
        best = min(timeit.repeat(statement, globals=names, number=number, repeat=repeats))
        print(f"{what:<38} {number:>9} {best / number * 1e9:>12.1f}")


if __name__ == "__main__":
    main()
