"""Whether the suite runs against the sanitizer build (scripts/test-asan.sh preloads the
sanitizer runtime, whose allocator answers __sanitizer_get_current_allocated_bytes), and
the mark that skips, with its reason, what that build cannot run."""
import ctypes

import pytest

UNDER_SANITIZERS = hasattr(ctypes.CDLL(None), "__sanitizer_get_current_allocated_bytes")


def not_under_sanitizers(reason):
    return pytest.mark.skipif(UNDER_SANITIZERS, reason=reason)


# A fork while other threads allocate: AddressSanitizer's allocator holds none of its
# locks across a fork, so the child may wait for ever on one a thread held.
FORK_WITH_THREADS = "the sanitizer's allocator is not held across a fork"
