"""zlzorun end to end: a schema written in ZLM, documents stored in a database file,
the same edits kept as a history of commits with undo and redo, that history served
to a second process which syncs a copy, and the values shown as JSON and as an HTML
page.

Run it as `python examples/demo.py [page.html]`: the databases live in a temporary
folder, the HTML page is kept (by default as zlzorun-demo.html in the system's
temporary folder)."""
import json
import pathlib
import subprocess
import sys
import tempfile
import time

import zlzorun as z

SCHEMA = '''namespace shop {6ba7b811-9dad-11d1-80b4-00c04fd430c8} {
"""Anything the shop keeps."""
concept Item;
"""An item that can be sold."""
concept Product is a Item;
"""What the shop shows of a product."""
struct Card {
  string title = "untitled";
  int32 cents = 0;
  string currency = "EUR";
  set<string> tags;
};
"""The card of each product."""
attachment<Product, Card> card;
};
'''


def parse(text):
    builder = z.ZLMBuilder()
    builder.append("shop.zlm", text)
    return builder.parse()  # (report, ZLM definitions, run-time registry)


# 1. The schema. A broken line first: the parse report names its place.
report, _, _ = parse(SCHEMA.replace("int32 cents", "money cents"))
[error] = report.errors()
print("broken schema:", repr(error))
assert (error.source(), error.line(), error.pos()) == ("shop.zlm", 9, 3)

report, definitions, registry = parse(SCHEMA)
assert not report.has_error()
item, product = definitions.concepts()
[card_structure] = definitions.structures()
[card] = registry.attachments()
defaults = ", ".join("{} = {!r}".format(field.name(), field.default_value()) for field in card_structure.fields()
                     if field.default_value().domain() != "None")
print("schema: concepts {}, {} (a {}); struct {} ({})".format(
    item, product, product.parent(), card_structure, defaults))
print("  and", card)
assert repr(product.parent()) == "shop::Item" and card.identifier() == "shop::Product.card"

workspace = tempfile.TemporaryDirectory(prefix="zlzorun-demo-")
folder = pathlib.Path(workspace.name)
pen, ink = card.create_key(), card.create_key()
titles = {pen: "Pen", ink: "Ink"}
EDITS = [("add Pen", pen, {"title": "Pen", "cents": 250, "tags": {"blue"}}),
         ("add Ink", ink, {"title": "Ink"}),
         ("reprice Pen", pen, {"title": "Pen", "cents": 199, "tags": {"blue", "sale"}})]

# 2. Documents of the attachment in a document database file, read back.
database = z.Database.create(str(folder / "shop.db"))
database.extend_definitions(registry)
for _, key, document in EDITS:
    database.begin_transaction()
    database.set(card, key, document)
    database.commit()
database.close()
database = z.Database.open(str(folder / "shop.db"), readonly=True)
ink_card = database.get(card, ink).unwrap()
print("document database: {} cards read back; Ink {}".format(len(database.keys(card)), ink_card))
assert ink_card == {"title": "Ink", "cents": 0, "currency": "EUR", "tags": set()}  # the defaults filled in
assert database.get(card, pen).unwrap().at("cents") == 199
database.close()


def describe_change(title, before, after):
    """One line of what changed in a card, given as JSON objects (None: absent)."""
    if before is None or after is None:
        return "{} {}".format("added" if before is None else "removed", title)
    return "{} {}".format(title, ", ".join("{} {} -> {}".format(name, before[name], after[name])
                                          for name in after if before[name] != after[name]))


# 3. The same edits committed to a commit database through a store, undone and
# redone; a notifier prints what each new state changed.
class ChangePrinter:
    """A store notifier: the store calls these nine methods by name."""

    def __init__(self, store):
        self.store, self.seen = store, {}

    def notify_state_did_change(self):
        state = self.store.state()
        label = self.store.database().commit_header(state.commit_id()).label()
        getting = state.attachment_getting()
        now = {key: json.loads(z.Value.json_encode(getting.get(card, key).unwrap())) for key in getting.keys(card)}
        changes = [describe_change(titles[key], self.seen.get(key), now.get(key))
                   for key in titles if self.seen.get(key) != now.get(key)]
        print("  notified {!r}: {}".format(label, "; ".join(changes)))
        self.seen = now

    def notify_dispatch_error(self, error):
        print("  notified dispatch error:", error.message())

    def ignore(self, *arguments):
        pass

    notify_database_did_open = notify_database_did_close = notify_definitions_did_change = ignore
    notify_stop_live = notify_reset_database = notify_database_will_reset = notify_database_did_reset = ignore


history = z.CommitDatabase.create(str(folder / "history.db"))
history.extend_definitions(registry)
store = z.CommitStore()
store.set_notifier(z.CommitStoreNotifying.create(ChangePrinter(store)))
store.use(history)
print("commit store:")
for label, key, document in EDITS:
    store.dispatch_set(label, card, key, document)
store.undo()
assert store.attachment_getting().get(card, pen).unwrap().at("cents") == 250
store.redo()
assert store.attachment_getting().get(card, pen).unwrap().at("cents") == 199

# 4. The history: every commit is kept, any older state can be read. An edit made on
# an older commit, as another copy of the database would make it, opens a second head,
# and a merge joins the two again.
def commits_back(commit_id):
    """(label, commit id) of the commit and of its ancestors, the newest first."""
    line = []
    while commit_id.is_valid():
        header = history.commit_header(commit_id)
        line.append((header.label(), commit_id))
        commit_id = header.parent_commit_id()
    return line


line = commits_back(store.state().commit_id())
print("history:", " <- ".join(label for label, _ in line))
assert [label for label, _ in line] == [
    "Redo [reprice Pen]", "Undo [reprice Pen]", "reprice Pen", "add Ink", "add Pen"]
older = history.state(dict(line)["add Ink"])
pen_then = older.attachment_getting().get(card, pen).unwrap()
print("state at 'add Ink': {} cards, Pen costs {}".format(len(older.attachment_getting().keys(card)),
                                                         pen_then.at("cents")))
assert pen_then.at("cents") == 250

side_edit = z.CommitMutableState(older)
side_edit.attachment_mutating().set(card, ink, {"title": "Ink", "cents": 120})
side = history.commit_mutations("price Ink", side_edit)
heads = history.head_commit_ids()
print("heads after 'price Ink' on 'add Ink':", len(heads))
assert heads == {side, store.state().commit_id()}
merged = history.merge_commit("merge price Ink", store.state().commit_id(), side)
store.forward()  # to the only head: the merge
assert history.head_commit_ids() == {merged} and store.state().commit_id() == merged
assert store.attachment_getting().get(card, ink).unwrap().at("cents") == 120

# The node grid lays the history out as a history view draws it: a row per step from
# the root, a column per line of work.
grid = z.CommitNodeGridBuilder.build(z.CommitNode.build(history))
lanes: dict[int, list[str]] = {}
for node in sorted(grid.nodes().values(), key=lambda node: node.row()):
    lanes.setdefault(node.column(), []).append("{}:{}".format(node.row(), node.header().label()))
for column, lane in sorted(lanes.items()):
    print("grid column {}: {}".format(column, ", ".join(lane)))
assert (grid.row_max(), grid.column_max()) == (6, 1) and lanes[1] == ["3:price Ink"]

# 5. The commit database served on a local socket in the temporary folder (only this
# user can reach it) to a second process. That process, whose whole program follows,
# copies the database, commits on its copy and syncs the copy back.
SECOND_PROCESS = """
import sys
import zlzorun as z

served = z.CommitDatabase.connect_local(sys.argv[1])
copy = z.CommitDatabase.create(sys.argv[2])
synchronizer = z.CommitSynchronizer(served.commit_databasing(), copy.commit_databasing())
fetched = synchronizer.sync().fetch().commits()  # the copy receives the definitions and every commit
[card] = copy.definitions().attachments()
[head] = copy.head_commit_ids()
edit = z.CommitMutableState(copy.state(head))
for key in edit.attachment_getting().keys(card):
    document = edit.attachment_getting().get(card, key).unwrap()
    if document.title == "Ink":
        document.set("tags", {"black"})
        edit.attachment_mutating().set(card, key, document)
copy.commit_mutations("tag Ink", edit)
pushed = synchronizer.sync().push().commits()  # the served database receives the new commit
print("second process: copied {} commits, committed 'tag Ink' on the copy, synced {} back".format(fetched, pushed))
"""
socket_path = str(folder / "history.sock")
cancelation = z.Cancelation()
server = z.CommitDatabaseServer(str(folder / "history.db"), z.Socket.create_passive_local(socket_path),
                                z.LoggerReport().logging(), cancelation)
server.start()
second = subprocess.Popen([sys.executable, "-c", SECOND_PROCESS, socket_path, str(folder / "copy.db")],
                          stdout=subprocess.PIPE, text=True)
deadline = time.monotonic() + 60
while second.poll() is None and time.monotonic() < deadline:
    server.step(1)  # waits up to a second for a client; each client is served on a thread of its own
if second.poll() is None:
    second.kill()
print(second.communicate(timeout=10)[0].strip())
cancelation.cancel()
server.finish()
assert second.returncode == 0
store.forward()  # to the synced head
assert store.attachment_getting().get(card, ink).unwrap().at("tags") == {"black"}

# 6. The values as JSON and as an HTML page: the schema and a document, in the fixed theme.
pen_card = store.attachment_getting().get(card, pen).unwrap()
print("JSON:", z.Value.json_encode(pen_card))
assert json.loads(z.Value.json_encode(pen_card))["tags"] == ["blue", "sale"]
documents = z.DocumentNode.create_documents(pen, store.attachment_getting())
page = z.Html.document("zlzorun demo: the shop", z.Html.style(), z.Html.body(
    "<h2>Schema</h2>\n" + z.Html.zlm_definitions(definitions, show_documentation=True) +
    "<h2>The Pen card</h2>\n" + z.Html.documents_details(documents, True)))
page_path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(tempfile.gettempdir(), "zlzorun-demo.html")
page_path.write_text(page)
print("HTML page of the schema and the Pen card written to", page_path)
assert "<title>zlzorun demo: the shop</title>" in page and "'sale'" in page
store.close()
history.close()
workspace.cleanup()
