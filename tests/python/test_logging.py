"""The logger classes, the Logging interface and the bridge to Python objects."""
import builtins
import gc
import inspect
import sys

import pytest

import zlzorun
import _zlzorun_testing as testing

Logging = zlzorun.Logging


class Recorder:
    def __init__(self):
        self.calls = []

    def log(self, level, message):
        self.calls.append((level, message))


def send_sample(logging):
    logging.info("a")
    logging.warning("b")
    logging.log(5, "c")
    logging.critical("d")


@pytest.mark.parametrize(
    "level, lines",
    [(0, ["INF:a", "WNG:b", "MSG:c", "CRI:d"]), (30, ["WNG:b", "CRI:d"]), (5, ["INF:a", "WNG:b", "MSG:c", "CRI:d"]),
     (255, [])],
)
def test_report_keeps_the_lines_at_or_above_its_level(level, lines):
    report = zlzorun.LoggerReport(level)
    send_sample(report.logging())
    assert report.messages() == lines


def test_report_tags_by_decade():
    report = zlzorun.LoggerReport()
    logging = report.logging()
    for level in [0, 9, 10, 19, 20, 30, 40, 49, 50, 255]:
        logging.log(level, str(level))
    logging.debug("d")
    logging.error("e")
    assert report.messages() == ["MSG:0", "MSG:9", "DBG:10", "DBG:19", "INF:20", "WNG:30", "ERR:40", "ERR:49",
                                 "CRI:50", "CRI:255", "DBG:d", "ERR:e"]


def test_logging_objects_share_the_core_logger():
    report = zlzorun.LoggerReport(level=0)
    first, second = report.logging(), report.logging()
    first.info("1")
    second.info("2")
    snapshot = report.messages()
    first.info("3")
    assert snapshot == ["INF:1", "INF:2"]
    assert report.messages() == ["INF:1", "INF:2", "INF:3"]
    del report
    second.info("4")  # the logger lives as long as any holder


def test_print_logger_writes_the_level_number(capsys):
    zlzorun.LoggerPrint().logging().info("hello")
    quiet = zlzorun.LoggerPrint(level=20).logging()
    quiet.debug("dropped")
    quiet.info("kept")
    quiet.log(7, "dropped")
    assert capsys.readouterr().out == "20:hello\n20:kept\n"


def test_print_logger_loses_the_line_when_print_fails_or_is_missing(monkeypatch, capsys):
    logging = zlzorun.LoggerPrint().logging()

    def failing_print(*args):
        raise RuntimeError("no print")

    monkeypatch.setattr(builtins, "print", failing_print)
    assert logging.info("lost") is None
    monkeypatch.delattr(builtins, "print")
    assert logging.info("lost too") is None
    monkeypatch.undo()
    logging.info("back")
    assert capsys.readouterr().out == "20:back\n"


def test_console_logger_writes_tagged_lines_to_the_process_output(subprocess_python):
    out = subprocess_python(
        "import zlzorun\n"
        "logging = zlzorun.LoggerConsole(20).logging()\n"
        "logging.debug('hidden')\n"
        "logging.info('shown')\n"
        "logging.log(60, 'loud')\n"
        "zlzorun.LoggerNull().logging().critical('nothing')\n"
    )
    assert out == "INF:shown\nCRI:loud\n"


@pytest.mark.parametrize("cls", ["LoggerConsole", "LoggerNull", "LoggerReport", "LoggerPrint"])
def test_logger_constructors_take_one_byte_level(cls):
    logger_class = getattr(zlzorun, cls)
    assert isinstance(logger_class(level=255).logging(), Logging)
    for wrong in [256, -1, 300]:
        with pytest.raises(OverflowError):
            logger_class(wrong)
    with pytest.raises(TypeError):
        logger_class("1")
    with pytest.raises(TypeError):
        logger_class(1, 2)
    assert str(inspect.signature(logger_class)) == "(level=0)"
    assert logger_class.logging.__doc__ == "Return the Logging interface."


def test_log_arguments_are_checked_by_the_parser():
    logging = zlzorun.LoggerReport().logging()
    for level in [256, -1]:
        with pytest.raises(OverflowError):
            logging.log(level, "x")
    with pytest.raises(TypeError):
        logging.info(1)
    with pytest.raises(TypeError):
        logging.log("1", "x")
    with pytest.raises(ValueError):
        logging.info("a\0b")
    logging.log(level=3, message="kw")
    logging.warning(message="kw")


def test_logging_class_constants_and_texts():
    assert [Logging.LEVEL_ALL, Logging.LEVEL_DEBUG, Logging.LEVEL_INFO, Logging.LEVEL_WARNING, Logging.LEVEL_ERROR,
            Logging.LEVEL_CRITICAL] == [0, 10, 20, 30, 40, 50]
    with pytest.raises(TypeError):
        Logging()
    assert Logging.__doc__ == "An interface to emit a message.\n\nNote: Not directly instantiable.\n"
    assert Logging.create.__doc__ == "Return a new Logging if the Python object responds to the interface\nor raise."
    assert zlzorun.LoggerReport.messages.__doc__ == "Return the list of messages."
    assert [name for name in vars(Logging) if not name.startswith(("__", "LEVEL_"))] == [
        "log", "debug", "info", "warning", "error", "critical", "create"]


def test_bridge_forwards_level_and_message():
    recorder = Recorder()
    logging = Logging.create(recorder)
    assert isinstance(logging, Logging)
    logging.info("text")
    logging.log(7, "x")
    logging.debug("d")
    logging.warning("w")
    logging.error("e")
    logging.critical("c")
    logging.log(255, "é")
    assert recorder.calls == [(20, "text"), (7, "x"), (10, "d"), (30, "w"), (40, "e"), (50, "c"), (255, "é")]


def test_bridge_refuses_objects_without_log():
    class Quiet:
        pass

    with pytest.raises(TypeError, match=r"^the method log is not implemented by int\.$"):
        Logging.create(3)
    with pytest.raises(TypeError, match=r"^the method log is not implemented by Quiet\.$"):
        Logging.create(Quiet())
    with pytest.raises(TypeError):
        Logging.create()


def test_bridge_loses_messages_of_a_failing_log():
    class Failing:
        def log(self, level, message):
            raise ValueError("broken")

    class NotCallable:
        log = 42

    class Vanishing:
        def __init__(self):
            self.log = lambda level, message: None

    vanishing = Vanishing()
    bridges = [Logging.create(Failing()), Logging.create(NotCallable()), Logging.create(vanishing)]
    del vanishing.log
    for logging in bridges:
        assert logging.info("lost") is None
        assert sys.exc_info() == (None, None, None)


def test_bridge_holds_its_object_until_the_last_holder_goes():
    recorder = Recorder()
    before = sys.getrefcount(recorder)
    logging = Logging.create(recorder)
    second = Logging.create(recorder)
    assert sys.getrefcount(recorder) == before + 2
    del logging, second
    gc.collect()
    assert sys.getrefcount(recorder) == before


def test_bridge_called_from_threads_of_the_core():
    recorder = Recorder()
    before = sys.getrefcount(recorder)
    testing.log_from_threads(recorder, 4, 50)
    # The worker that dropped the last copy released the reference under the lock.
    assert sys.getrefcount(recorder) == before
    assert len(recorder.calls) == 200
    for thread in range(4):
        assert [m for level, m in recorder.calls if m.startswith(f"{thread}:")] == [f"{thread}:{i}" for i in range(50)]
    assert {level for level, m in recorder.calls} == {20}


def test_bridge_from_threads_survives_a_failing_log():
    class Failing:
        def log(self, level, message):
            raise ValueError("broken")

    testing.log_from_threads(Failing(), 3, 20)
    assert sys.exc_info() == (None, None, None)


def test_print_logger_called_from_threads_of_the_core(capsys):
    testing.print_from_threads(3, 10)
    lines = capsys.readouterr().out.splitlines()
    assert sorted(lines) == sorted(f"20:{t}:{i}" for t in range(3) for i in range(10))


def test_calls_into_python_keep_an_error_the_core_caller_had_pending(capsys):
    class Failing:
        def log(self, level, message):
            raise ValueError("broken")

    recorder = Recorder()
    for target in [recorder, Failing(), None]:
        pending = testing.log_with_pending_error(target)
        assert type(pending) is KeyError and pending.args == ("kept",)
    assert recorder.calls == [(20, "kept?")]
    assert capsys.readouterr().out == "20:kept?\n"
