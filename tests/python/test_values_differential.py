"""The differential suite: every sample value (seeded random values of each type of
differential_support.TYPES, empty, of one element and of many, and edge values) is read
back through every path of PATHS, and the value read back must answer every operation
of its class (OBSERVATIONS, then each of MUTATIONS applied to it and to a copy of the
value made) as the value made does: the same results, the same errors, the same
contents and encodings after. One test per path runs the whole table of types and
operations and reports every mismatch at once."""
import collections

import pytest

import differential_support as d


@pytest.fixture(scope="module")
def context(tmp_path_factory):
    made = d.Context(tmp_path_factory.mktemp("differential"))
    made.made_outcomes = {}
    made.samples_by_type = collections.defaultdict(list)
    for sample in made.samples:
        made.samples_by_type[sample.type_text].append(sample)
    yield made


@pytest.fixture(scope="module")
def opened(context):
    """The paths opened over every sample, each on first use, closed at the end."""
    paths = {}

    def open_path(name):
        if name not in paths:
            path = d.PATHS[name]
            path.open(context)
            paths[name] = path
        return paths[name]

    yield open_path
    for path in paths.values():
        if hasattr(path, "close"):
            path.close()


def read_back(path, sample, mismatches):
    """The sample read back through the path as a value object (a path that hands out
    a scalar as its Python form gives it to Value.create), or None when the path
    refuses it as its format must, or fails (a mismatch)."""
    try:
        return d.wrap(path.read(sample), sample.type)
    except Exception as error:
        if not path.refuses(error):
            mismatches.append((sample, "read back", None, d.canonical(error)))
        return None


def observed_samples(context, path_number):
    """The samples a path is observed on: of each type, the one of many elements (so that
    the fast paths run on every path) and one more, taken in turn along the paths, so
    that every sample meets several paths."""
    for of_type in context.samples_by_type.values():
        others = [sample for sample in of_type if sample.kind != "many"]
        yield from [sample for sample in of_type if sample.kind == "many"]
        yield others[path_number % len(others)]


def applies(classes, value):
    return isinstance(value, classes)


def made_outcome(context, sample, name, act):
    key = (sample.index, name)
    if key not in context.made_outcomes:
        context.made_outcomes[key] = d.outcome(act, sample.value, sample)
    return context.made_outcomes[key]


def report(mismatches):
    lines = ["%d mismatches" % len(mismatches)]
    for sample, operation, made, read in mismatches[:15]:
        lines.append("%r / %s:\n  made %.600r\n  read %.600r" % (sample, operation, made, read))
    counts = collections.Counter((sample.type_text, operation) for sample, operation, _, _ in mismatches)
    lines.append("by type and operation: %r" % counts.most_common(30))
    return "\n".join(lines)


def test_the_tables_cover_every_type_code_that_holds_data(context):
    classes = {type(sample.value).__name__ for sample in context.samples}
    every = {"Value" + name for name in [
        "Bool", "UInt8", "UInt16", "UInt32", "UInt64", "Int8", "Int16", "Int32", "Int64", "Float", "Double",
        "BlobId", "CommitId", "UUId", "String", "Blob", "Vec", "Mat", "Tuple", "Optional", "Vector", "Set", "Map",
        "XArray", "Any", "Variant", "Enumeration", "Structure", "Key"]}
    assert every <= classes, every - classes
    sizes = collections.Counter(sample.kind for sample in context.samples)
    assert sizes["empty"] == sizes["one"] == sizes["many"] == len(d.TYPES)
    # Vectors of 100 numbers and more, so that the fast paths run.
    assert any(isinstance(s.value, d.z.ValueVector) and len(s.value) >= 100 and isinstance(s.value[0], int)
               for s in context.samples)


@pytest.mark.parametrize("path_name", sorted(d.PATHS))
def test_values_read_back_answer_every_observation_as_made(context, opened, path_name):
    path = opened(path_name)
    path_number = sorted(d.PATHS).index(path_name)
    mismatches = []
    for sample in observed_samples(context, path_number):
        if not path.carries(sample):
            continue
        read = read_back(path, sample, mismatches)
        if read is None:
            continue
        if type(read) is not type(sample.value):
            mismatches.append((sample, "class", type(sample.value).__name__, type(read).__name__))
            continue
        for name, classes, act in d.OBSERVATIONS:
            if not applies(classes, sample.value):
                continue
            made = made_outcome(context, sample, name, act)
            got = d.outcome(act, read, sample)
            if got != made:
                mismatches.append((sample, name, made, got))
    assert not mismatches, report(mismatches)


@pytest.mark.parametrize("path_name", sorted(d.PATHS))
def test_values_read_back_answer_every_mutation_as_made(context, opened, path_name):
    """Every (type, path, mutation) cell, each on one sample of the type: the samples
    taken in turn along the mutations and the paths, so that every sample meets every
    path."""
    path = opened(path_name)
    path_number = sorted(d.PATHS).index(path_name)
    mismatches = []
    for of_type in context.samples_by_type.values():
        for number, (name, classes, act) in enumerate(d.MUTATIONS):
            sample = of_type[(path_number + number) % len(of_type)]
            if not applies(classes, sample.value) or not path.carries(sample):
                continue
            if path_name in d.PACKED_PATHS and name in d.NESTED_MUTATIONS:
                continue
            twin = sample.value.copy()
            read = read_back(path, sample, mismatches)
            if read is None:
                continue
            made_result = d.outcome(act, twin, sample)
            read_result = d.outcome(act, read, sample)
            if read_result != made_result:
                mismatches.append((sample, name, made_result, read_result))
                continue
            made_after, read_after = d.observed(twin, sample), d.observed(read, sample)
            if made_after != read_after:
                mismatches.append((sample, name + " (after)", made_after, read_after))
    assert not mismatches, report(mismatches)
