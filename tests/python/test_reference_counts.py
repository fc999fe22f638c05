"""Every conversion entry point, run many times over, on its success and on its failure
paths: memory must not grow, nor the reference counts of the arguments. A reference
kept too many, or a core object never released, once per call shows as growth of the
traced Python memory or of the bytes malloc has handed out, far beyond what the
interpreter's own caches account for. The resident size is not read: pages that malloc
gives back and touches again, or that the kernel moves, change it on a loaded machine
while nothing leaks."""
import ctypes
import functools
import gc
import sys
import tracemalloc

import pytest

import zlzorun
import _zlzorun_testing as testing

CALLS = 10_000
# A leak of one object per call is at least 10,000 blocks of 16 bytes or more (the
# smallest Python object), or of 48 bytes or more for a core value with its shared-
# pointer bookkeeping.
TRACED_TOLERANCE = CALLS * 16 // 2
NATIVE_TOLERANCE = CALLS * 32

U1 = "00000000-0000-0000-0000-000000000001"
U2 = "00000000-0000-0000-0000-000000000002"
A = "0123456789abcdef0123456789abcdef01234567"
B = "1123456789abcdef0123456789abcdef01234567"
POINT = {"x": 1, "y": 2}
NESTED = {"a": [1, "b", 2.5, None, (True, b"xy")], "c": {3, 4}}


def failing(call, *args, **kwargs):
    def run():
        try:
            call(*args, **kwargs)
        except (zlzorun.ZorunError, KeyError, IndexError, TypeError, ValueError, RuntimeError):
            return
        raise AssertionError("the call was expected to fail")
    return run


def recursing(call, *args):
    """The call's recursion error, under the lowest limit the interpreter takes here (a
    few dozen levels above the caller's frames), so that the call nests that deep only."""
    def run():
        depth = 0
        frame = sys._getframe()
        while frame is not None:
            depth += 1
            frame = frame.f_back
        limit = sys.getrecursionlimit()
        sys.setrecursionlimit(depth + 40)
        try:
            call(*args)
        except RecursionError:
            return
        finally:
            sys.setrecursionlimit(limit)
        raise AssertionError("the call was expected to recurse too deep")
    return run


def looped_list():
    looped = []
    looped.append(looped)
    return looped


LOOPED = looped_list()
DEEP_VALUE = testing.deduce(functools.reduce(lambda inner, _: [inner], range(500), []))
WRAPPED_VECTOR = testing.decode("vector<int32>", [1, 2])
BOOK = testing.concept_runtime_id("Test::Book")
PEN = testing.concept_runtime_id("Test::Pen")
RAISING = type("Raising", (), {name: (lambda self, *args: 1 / 0) for name in [
    "notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
    "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live", "notify_reset_database",
    "notify_database_will_reset", "notify_database_did_reset"]})()

ENTRY_POINTS = {
    "decode scalars": lambda: (testing.decode("int64", 5), testing.decode("string", "h\u00e9"),
                               testing.decode("uuid", U1), testing.decode("double", 2.5)),
    "decode composites": lambda: (testing.decode("map<string, int64>", {"a": 1, "b": 2}),
                                  testing.decode("vector<tuple<int32, string>>", [(1, "a"), (2, "b")]),
                                  testing.decode("Test::Point", POINT), testing.decode("set<string>", {"a"}),
                                  testing.decode("string|int64", "7"), testing.decode("optional<int64>", None),
                                  testing.decode("xarray<int32>", [1, 2]), testing.decode("Test::Color", "Red"),
                                  testing.decode("any", NESTED)),
    "decode failures": failing(testing.decode, "vector<int32>", [1, "x"]),
    "decode variant failures": failing(testing.decode, "string|int64", 7.5),
    "decode structure failures": failing(testing.decode, "Test::Point", {"z": 1}),
    "decode recursion": recursing(testing.decode, "any", LOOPED),
    "decode under path": lambda: (testing.decode_under_path("vector<int32>", [1, "x"], False),
                                  testing.decode_under_path("vector<int32>", [1, 2], True)),
    "deduce": lambda: testing.deduce(NESTED),
    "deduce of wrapped": lambda: testing.deduce([WRAPPED_VECTOR, WRAPPED_VECTOR]),
    "deduce failures": failing(testing.deduce, {"k": [1, object()]}),
    "deduce range failures": failing(testing.deduce, [2**63]),
    "deduce recursion": recursing(testing.deduce, LOOPED),
    "dumps": lambda: (testing.dumps("any", NESTED), testing.dumps("any", NESTED, json=True),
                      testing.dumps("Test::Point", POINT), testing.dumps("xarray<int32>", [5])),
    "dumps recursion": recursing(testing.dumps, "any", DEEP_VALUE),
    "dumps failures": failing(testing.dumps, "set<vector<int32>>", [[1]]),
    "loads": lambda: (testing.loads("map<string, int64>", {"a": 1}), testing.loads("Test::Point", POINT),
                      testing.loads("key<Test::Shelf>", (U1, BOOK)), testing.loads("any", NESTED)),
    "loads failures": failing(testing.loads, "key<Test::Shelf>", (U1, PEN)),
    "check": lambda: (testing.check("int64", 5), testing.check("float", 1.5), testing.check("string", "x")),
    "check failures": failing(testing.check, "int64", "x"),
    "check kind": lambda: (testing.check_kind("vector<int32>", [1, 2]), testing.check_kind("vector<int32>",
                                                                                          WRAPPED_VECTOR)),
    "check id sets": lambda: (testing.check_blob_id_set([A, B]), testing.check_commit_id_set([B, A])),
    "check id set failures": failing(testing.check_blob_id_set, [A, 5]),
    "encode or wrap": lambda: (testing.encode_or_wrap("vector<int32>", [1, 2]),
                               testing.encode_or_wrap("map<string, int64>", {"a": 1}),
                               testing.encode_or_wrap("Test::Point", POINT)),
    "encode mat column": lambda: testing.encode_tuple_mat_column("mat<int32, 2, 3>", [[1, 2, 3], [4, 5, 6]], 1),
    "encode scalars": lambda: (testing.encode_hash(-1), testing.encode_type_code(5), testing.buffer_format(3),
                               testing.encode_string(b"h\xc3\xa9"), testing.encode_samples()),
    "encode ids": lambda: (testing.encode_ids("uuids", [U2, U1]), testing.encode_ids("uuid_set", [U2, U1])),
    "casts and unwraps": lambda: (testing.cast_type(WRAPPED_VECTOR), testing.cast_value(WRAPPED_VECTOR),
                                  testing.cast_value(5), failing(testing.unwrap_type, 3)(),
                                  failing(testing.unwrap_value, "x")()),
    "wrap types": lambda: (testing.wrap_types([]), testing.wrap_types(["int8", "Test::Color", "vector<int32>"]),
                           failing(testing.wrap_types, ["no such type"])()),
    "error translation": lambda: (failing(testing.raise_error, 3, "boom")(),
                                  failing(testing.raise_error_bytes, -1, b"\xff")(),
                                  failing(testing.raise_standard, "x")(), failing(testing.raise_unknown)()),
    "store notifications": lambda: (testing.notify_all(RAISING), testing.notify_with_pending_error(RAISING)),
}


class MallocInfo(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks",
                 "keepcost")]


LIBC = ctypes.CDLL(None)
LIBC.mallinfo2.restype = MallocInfo
# Under AddressSanitizer (scripts/test-asan.sh) the sanitizer's allocator serves every
# allocation and keeps freed memory in quarantine: its own count of the bytes in use
# stands in for malloc's.
SANITIZER_ALLOCATED = getattr(LIBC, "__sanitizer_get_current_allocated_bytes", None)
if SANITIZER_ALLOCATED is not None:
    SANITIZER_ALLOCATED.restype = ctypes.c_size_t
# A leak grows every run by as much; what another thread allocates meanwhile (one that
# an earlier test left to end late on a loaded machine) does not come back run after run.
ROUNDS = 3


def allocated_bytes():
    """The bytes that malloc has handed out and not got back: what the core allocates."""
    if SANITIZER_ALLOCATED is not None:
        return SANITIZER_ALLOCATED()
    info = LIBC.mallinfo2()
    return info.uordblks + info.hblkhd


def traced_bytes():
    return tracemalloc.get_traced_memory()[0]


def run(call, times):
    for _ in range(times):
        call()
    gc.collect()


def least_growth(measure, call, tolerance):
    """The least growth of the measure over runs of the call CALLS times, the first run
    within the tolerance ending them, ROUNDS runs at most."""
    growths = []
    while len(growths) < ROUNDS and (not growths or growths[-1] >= tolerance):
        before = measure()
        run(call, CALLS)
        growths.append(measure() - before)
    return min(growths)


def assert_no_growth(call, arguments):
    """Runs the call many times over: memory must not grow, nor the reference counts of
    the given objects."""
    gc.collect()
    counts = [sys.getrefcount(argument) for argument in arguments]
    # Warm the interpreter's caches and the allocators' pools first.
    run(call, 500)

    # Apart, as tracemalloc's own tables come from malloc.
    allocated_growth = least_growth(allocated_bytes, call, NATIVE_TOLERANCE)
    tracemalloc.start()
    try:
        traced_growth = least_growth(traced_bytes, call, TRACED_TOLERANCE)
    finally:
        tracemalloc.stop()

    assert traced_growth < TRACED_TOLERANCE
    assert allocated_growth < NATIVE_TOLERANCE
    assert [sys.getrefcount(argument) for argument in arguments] == counts


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [U1, A, POINT, NESTED, LOOPED, WRAPPED_VECTOR, RAISING])
