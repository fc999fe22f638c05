"""wait_support.Ticker, the judge of whether a call let other threads run while it
waited, on the calls it must tell apart: one that keeps the interpreter lock all but a
moment every 100 ms, and one that gives it up."""
import sys
import time

import pytest

from wait_support import Ticker

SPAN = 1.0


def busy_loop_at_a_100_ms_switch_interval():
    # Pure Python on the main thread keeps the interpreter lock until another thread
    # has asked for it for a switch interval: the ticker gets a moment every 100 ms.
    interval = sys.getswitchinterval()
    sys.setswitchinterval(0.1)
    try:
        ended = time.monotonic() + SPAN
        while time.monotonic() < ended:
            pass
    finally:
        sys.setswitchinterval(interval)


@pytest.mark.parametrize("call, lets_it_run", [
    (busy_loop_at_a_100_ms_switch_interval, False),
    (lambda: time.sleep(SPAN), True),
])
def test_ran_amid_fails_a_call_that_keeps_the_interpreter_lock_but_for_a_moment_every_100_ms(call, lets_it_run):
    with Ticker() as ticker:
        started = time.monotonic()
        call()
        ended = time.monotonic()
    ticks = sum(started < moment < ended for moment in ticker.moments)
    assert ticker.ran_amid(started, ended) is lets_it_run, f"{ticks} ticks in {ended - started:.2f} s"
