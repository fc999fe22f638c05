"""Whether the suite runs against a sanitizer build (scripts/test-asan.sh and
scripts/test-tsan.sh preload the sanitizer runtime, whose allocator answers
__sanitizer_get_current_allocated_bytes), and the marks that skip, with their reasons,
what such a build cannot run."""
import ctypes

import pytest

UNDER_SANITIZERS = hasattr(ctypes.CDLL(None), "__sanitizer_get_current_allocated_bytes")
UNDER_ADDRESS_SANITIZER = hasattr(ctypes.CDLL(None), "__asan_init")


def not_under_sanitizers(reason):
    return pytest.mark.skipif(UNDER_SANITIZERS, reason=reason)


def not_under_address_sanitizer(reason):
    return pytest.mark.skipif(UNDER_ADDRESS_SANITIZER, reason=reason)


# A fork while other threads allocate: AddressSanitizer's allocator holds none of its
# locks across a fork, so the child may wait for ever on one a thread held
# (ThreadSanitizer's holds its own).
FORK_WITH_THREADS = "the sanitizer's allocator is not held across a fork"
