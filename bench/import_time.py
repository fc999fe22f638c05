"""Times `import zlzorun` beside `import sqlite3`: each import runs in a fresh
interpreter, the two alternating, several runs each; the time is taken inside the
interpreter around the import alone, so start-up is not counted.

Usage: .venv/bin/python bench/import_time.py [runs]"""
import statistics
import subprocess
import sys

MODULES = ["zlzorun", "sqlite3"]
PROBE = ("import time\n"
         "start = time.perf_counter()\n"
         "import {module}\n"
         "print(time.perf_counter() - start)\n")


def import_seconds(module):
    done = subprocess.run([sys.executable, "-c", PROBE.format(module=module)], capture_output=True, text=True,
                          check=True)
    return float(done.stdout)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    times = {module: [] for module in MODULES}
    for _ in range(runs):
        for module in MODULES:
            times[module].append(import_seconds(module))
    print(f"{'module':<10} {'runs':>5} {'min ms':>8} {'median ms':>10} {'max ms':>8}")
    for module, seconds in times.items():
        print(f"{module:<10} {len(seconds):>5} {min(seconds) * 1e3:>8.2f} {statistics.median(seconds) * 1e3:>10.2f} "
              f"{max(seconds) * 1e3:>8.2f}")


if __name__ == "__main__":
    main()
