"""zlzorun.SQLite, the connection of a database, and zlzorun.Cancelation."""
import sqlite3

import pytest

import zlzorun as z


@pytest.fixture
def connection(tmp_path):
    driver = z.DatabaseSQLite.create(str(tmp_path / "pragmas.db"))
    yield driver.sqlite()
    driver.close()


def test_is_sqlite3(tmp_path):
    z.DatabaseSQLite.create(str(tmp_path / "made.db")).close()
    (tmp_path / "empty").write_bytes(b"")
    (tmp_path / "short").write_bytes(b"SQLite format 3")
    (tmp_path / "header").write_bytes(b"SQLite format 3\0")
    assert z.SQLite.is_sqlite3(str(tmp_path / "made.db")) and z.SQLite.is_sqlite3(file_path=str(tmp_path / "header"))
    for name in ["missing", "empty", "short", "."]:
        assert not z.SQLite.is_sqlite3(str(tmp_path / name))
    for bad in [None, "with\0nul"]:
        with pytest.raises((TypeError, ValueError)):
            z.SQLite.is_sqlite3(bad)


def test_limits_and_compile_options(connection):
    assert connection.max_database_size() == connection.max_page_count() * connection.page_size()
    assert connection.max_length() > 0
    options = connection.compile_options()
    assert int(options["MAX_LENGTH"]) == connection.max_length()
    assert all(type(k) is str and type(v) is str for k, v in options.items())
    assert "on" in options.values()
    assert "page_size" in connection.pragmas()


def test_pragmas_read_and_set_on_the_database_connection(connection):
    page_size = connection.page_size()
    assert connection.get_pragma("page_size") == [str(page_size)]
    assert connection.get_pragma("no_such_pragma") == []
    connection.set_pragma("user_version", "42")
    assert connection.get_pragma(key="user_version") == ["42"]
    assert connection.get_pragma("table_info(zl_blob)")[:2] == ["0", "1"]
    connection.set_pragma("page_size", "8192")
    assert connection.page_size() == page_size


@pytest.mark.parametrize("key, value", [
    ("user_version", "1; CREATE TABLE evil(x)"), ("user_version=1; CREATE TABLE evil(x); --", "1"),
    ("user_version", "'a'; DROP TABLE zl_blob"), ("user_version", "")])
def test_set_pragma_runs_exactly_one_statement(connection, key, value):
    with pytest.raises(z.ZorunError, match="is refused in SQL"):
        connection.set_pragma(key, value)
    assert connection.get_pragma("table_info(evil)") == [] and connection.get_pragma("table_info(zl_blob)") != []
    assert connection.get_pragma("user_version") == ["0"]


def test_get_pragma_takes_the_assignment_form(connection, tmp_path):
    assert connection.get_pragma("user_version=5") == []
    assert connection.get_pragma("main.user_version = 7") == []
    with sqlite3.connect(tmp_path / "pragmas.db") as reader:
        assert reader.execute("PRAGMA user_version").fetchone() == (7,)
    assert connection.get_pragma("user_version") == ["7"]


@pytest.mark.parametrize("key", ["user_version; CREATE TABLE evil(x)", "user_version=5; CREATE TABLE evil(x)",
                                 "user_version=5 6", "user_version=", "=5", "table_info(t); x"])
def test_get_pragma_runs_exactly_one_statement(connection, key):
    with pytest.raises(z.ZorunError, match="is refused in SQL"):
        connection.get_pragma(key)
    assert connection.get_pragma("table_info(evil)") == [] and connection.get_pragma("user_version") == ["0"]


def test_a_closed_connection(tmp_path):
    driver = z.DatabaseSQLite.create(str(tmp_path / "closed.db"))
    connection = driver.sqlite()
    page_size = connection.page_size()
    driver.close()
    assert connection.page_size() == page_size and connection.max_length() > 0
    for call, operation in [(connection.pragmas, "getPragma"), (lambda: connection.get_pragma("user_version"), "getPragma"),
                            (lambda: connection.set_pragma("user_version", "1"), "setPragma"),
                            (connection.compile_options, "getPragma")]:
        with pytest.raises(z.ZorunError) as raised:
            call()
        assert str(raised.value).endswith(f"The database in closed [{operation}]")
    for call in [lambda: connection.set_pragma("user_version", 1), lambda: z.SQLite()]:
        with pytest.raises(TypeError):
            call()


def test_cancelation_flag():
    flag = z.Cancelation()
    assert flag.requested() is False
    assert flag.cancel() is None and flag.requested() is True
    flag.cancel()
    assert flag.requested() is True
    assert z.Cancelation(1, key=2).requested() is False
    with pytest.raises(TypeError):
        flag.cancel(1)
