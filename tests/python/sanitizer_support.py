"""Whether the suite runs against the sanitizer build (scripts/test-asan.sh preloads the
sanitizer runtime, whose allocator answers __sanitizer_get_current_allocated_bytes), and
the mark that skips, with its reason, what that build cannot run."""
import ctypes

import pytest

UNDER_SANITIZERS = hasattr(ctypes.CDLL(None), "__sanitizer_get_current_allocated_bytes")


def not_under_sanitizers(reason):
    return pytest.mark.skipif(UNDER_SANITIZERS, reason=reason)


# Where the interpreter's end unwinds a daemon thread through the module's frames
# (pthread_exit's forced unwind), AddressSanitizer fails its own check on the thread's
# stack (asan_thread.cpp) and UndefinedBehaviorSanitizer reports the catch that lets
# that unwind pass (a null reference to abi::__forced_unwind): neither is a fault of
# the module, and the report would hide one that is.
FORCED_UNWIND = "the sanitizers' runtimes fail on the interpreter's forced unwind of a daemon thread"

# A fork while other threads allocate: AddressSanitizer's allocator holds none of its
# locks across a fork, so the child may wait for ever on one a thread held.
FORK_WITH_THREADS = "the sanitizer's allocator is not held across a fork"
