"""Run at the start of every interpreter that scripts/test-asan.sh starts, children
included (this folder is on their PYTHONPATH): sends UndefinedBehaviorSanitizer's
reports to the log_path that UBSAN_OPTIONS names. Beside AddressSanitizer that option
does nothing: both runtimes export the function that sets the path, the preloaded
AddressSanitizer's wins, and UndefinedBehaviorSanitizer's own report file stays the
standard error, which a test that runs a child holds and may never show. Called through
its own library, the function sets that runtime's path."""
import ctypes
import os


def _ubsan_log_path():
    for option in os.environ.get("UBSAN_OPTIONS", "").split(":"):
        name, _, value = option.partition("=")
        if name == "log_path":
            return value
    return None


_path = _ubsan_log_path()
if _path:
    ctypes.CDLL(os.environ["ZORUN_UBSAN_RUNTIME"]).__sanitizer_set_report_path(os.fsencode(_path))
