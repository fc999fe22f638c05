"""A small BSON reader written from the format's description (a document is its int32
length, elements of a type byte, a NUL-terminated name and the value, and a NUL byte),
so that the module's BSON is checked against something it did not produce."""
import struct


class BsonError(ValueError):
    pass


def _cstring(data, offset):
    end = data.index(b"\x00", offset)
    return data[offset:end].decode("utf-8"), end + 1


def _string(data, offset):
    (length,) = struct.unpack_from("<i", data, offset)
    start = offset + 4
    if length < 1 or data[start + length - 1] != 0:
        raise BsonError("bad string at %d" % offset)
    return data[start:start + length - 1].decode("utf-8"), start + length


def _document(data, offset, as_array):
    (length,) = struct.unpack_from("<i", data, offset)
    end = offset + length
    if length < 5 or end > len(data) or data[end - 1] != 0:
        raise BsonError("bad document length at %d" % offset)
    position = offset + 4
    items = []
    while position < end - 1:
        kind = data[position]
        name, position = _cstring(data, position + 1)
        value, position = _element(data, position, kind)
        items.append((name, value))
    if position != end - 1:
        raise BsonError("document overruns its length at %d" % offset)
    if as_array:
        if [name for name, _ in items] != [str(index) for index in range(len(items))]:
            raise BsonError("array keys out of order at %d" % offset)
        return [value for _, value in items], end
    return dict(items), end


def _element(data, offset, kind):
    if kind == 0x01:
        return struct.unpack_from("<d", data, offset)[0], offset + 8
    if kind == 0x02:
        return _string(data, offset)
    if kind in (0x03, 0x04):
        return _document(data, offset, kind == 0x04)
    if kind == 0x05:
        (length,) = struct.unpack_from("<i", data, offset)
        return bytes(data[offset + 5:offset + 5 + length]), offset + 5 + length
    if kind == 0x08:
        if data[offset] not in (0, 1):
            raise BsonError("bad bool at %d" % offset)
        return data[offset] == 1, offset + 1
    if kind == 0x0A:
        return None, offset
    if kind == 0x10:
        return struct.unpack_from("<i", data, offset)[0], offset + 4
    if kind == 0x12:
        return struct.unpack_from("<q", data, offset)[0], offset + 8
    raise BsonError("unexpected element type 0x%02x at %d" % (kind, offset))


def read_bson(data):
    """The dict of one whole BSON document; BsonError for anything malformed or left over."""
    data = bytes(data)
    document, end = _document(data, 0, False)
    if end != len(data):
        raise BsonError("%d bytes after the document" % (len(data) - end))
    return document


def bson_kinds(data):
    """The element type byte of each top-level field, by name."""
    data = bytes(data)
    position, kinds = 4, {}
    while data[position] != 0:
        kind = data[position]
        name, position = _cstring(data, position + 1)
        kinds[name] = kind
        _, position = _element(data, position, kind)
    return kinds
