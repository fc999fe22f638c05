"""The text signature and summary of every method of the blob classes, as help()
shows them, and the class docs with their constructor signatures."""
import inspect

import pytest

import zlzorun

NO_ARGS = "($self)"

# class, method, text signature, doc
METHODS = [
    ("BlobLayout", "data_type", NO_ARGS, "Return the data type."),
    ("BlobLayout", "components", NO_ARGS, "Return the number of packed values in an element."),
    ("BlobLayout", "byte_count", NO_ARGS, "Return the size of an element in bytes."),
    ("BlobLayout", "data_type_byte_count", NO_ARGS, "Return the size of the data type in bytes."),
    ("BlobLayout", "representation", NO_ARGS, "Return a string representation."),
    ("BlobLayout", "data_type_representation", NO_ARGS, "Return the data_type representation."),
    ("BlobLayout", "parse", "($module, representation)",
     "Return a BlobLayout by parsing the string '<data_type>-<components>'\n"
     "ex: 'uchar-1', 'float-2', 'float-3', 'half-4', 'double-16'."),
    ("BlobEncoderLayout", "blob_layout", NO_ARGS, "Return the layout."),
    ("BlobEncoderLayout", "element_type", NO_ARGS, "Return the type of the element."),
    ("BlobEncoderLayout", "type", NO_ARGS, "Return the type of the value for an element."),
    ("BlobEncoder", "write", "($self, value)",
     "Write a value at the end of the blob.\nThe parameter value is an int, a real or a tuple compatible with\n"
     "the layout."),
    ("BlobEncoder", "end_encoding", NO_ARGS, "Return the encoded blob."),
    ("BlobEncoder", "blob_layout", NO_ARGS, "Return the layout of the blob."),
    ("BlobEncoder", "encoder_layout", NO_ARGS, "Return the encoder layout."),
    ("BlobView", "count", NO_ARGS, "Return the number of elements in the blob."),
    ("BlobView", "data_count", NO_ARGS, "Return the number of data in the blob."),
    ("BlobView", "blob", NO_ARGS, "Return the blob."),
    ("BlobView", "blob_layout", NO_ARGS, "Return the blob_layout."),
    ("BlobView", "encoder_layout", NO_ARGS, "Return the encoder layout."),
    ("BlobArray", "from_blob", "($module, blob_layout, blob)", "Return a BlobBuffer from a layout and a blob."),
    ("BlobArray", "blob_view", NO_ARGS, "Return the BlobView."),
    ("BlobArray", "blob", NO_ARGS, "Return the blob."),
    ("BlobArray", "blob_layout", NO_ARGS, "Return the blob layout."),
    ("BlobPackDescriptor", "add_region", "($self, name, blob_layout, count)",
     "Add and named region, where count is the number of elements defined by\nblob_layout type."),
    ("BlobPack", "from_blob", "($module, blob)", "Return a BlobPack from a blob or raise."),
    ("BlobPack", "query", "($self, name)", "Return the BlobPackItem or None."),
    ("BlobPack", "check", "($self, name)", "Return the BlobPackItem or raise."),
    ("BlobPack", "regions", NO_ARGS, "Return a list of BlobPackItem."),
    ("BlobPack", "blob", NO_ARGS, "Return the blob used to encode the blob pack."),
    ("BlobPackRegion", "name", NO_ARGS, "Return the name."),
    ("BlobPackRegion", "blob_layout", NO_ARGS, "Return the blob layout."),
    ("BlobPackRegion", "count", NO_ARGS, "Return the number of element."),
    ("BlobPackRegion", "data_count", NO_ARGS, "Return the number of data."),
    ("BlobPackRegion", "offset", NO_ARGS, "Return the offset in the blob."),
    ("BlobPackRegion", "byte_count", NO_ARGS, "Return the number of byte."),
    ("BlobPackRegion", "blob", NO_ARGS, "Return the blob used by the BlobPack."),
    ("BlobPackRegion", "copy", "($self, buffer)", "Copy the content of the buffer to the region."),
    ("BlobInfo", "blob_id", NO_ARGS, "Return the identifier."),
    ("BlobInfo", "blob_layout", NO_ARGS, "Return the layout."),
    ("BlobInfo", "size", NO_ARGS, "Return the size."),
    ("BlobInfo", "chunked", NO_ARGS, "Return True if the blob is greater than 2GB and requires the BlobIO API."),
    ("BlobInfo", "row_id", NO_ARGS, "Return the SQLite3 rowid."),
    ("BlobStatistics", "count", NO_ARGS, "Return the number of blobs."),
    ("BlobStatistics", "total_size", NO_ARGS, "Return the total size in bytes."),
    ("BlobStatistics", "min_size", NO_ARGS, "Return the size of the smallest blob in bytes."),
    ("BlobStatistics", "max_size", NO_ARGS, "Return the size of the biggest blob in bytes."),
    ("BlobData", "blob_id", NO_ARGS, "Return the identifier the blob."),
    ("BlobData", "blob_layout", NO_ARGS, "Return the layout of the blob."),
    ("BlobData", "blob", NO_ARGS, "Return the blob."),
    ("BlobData", "size", NO_ARGS, "Return the size of the blob."),
    ("BlobStream", "blob_id", NO_ARGS, "Return the identifier of the blob."),
    ("BlobStream", "offset", NO_ARGS, "Return the current offset."),
    ("BlobStream", "remaining", NO_ARGS, "Return the remaining bytes count to fill the blob."),
    ("BlobStream", "is_closed", NO_ARGS, "Return True if the stream is closed."),
    ("BlobGetting", "blob_statistics", NO_ARGS, "Return the statistics for blobs."),
    ("BlobGetting", "blob_ids", NO_ARGS, "Return the set of blob_id."),
    ("BlobGetting", "blob_info", "($self, blob_id)", "Return the info for the blob."),
    ("BlobGetting", "blob_infos", "($self, blob_ids)", "Return a list of BlobInfo."),
    ("BlobGetting", "blob", "($self, blob_id)", "Return a blob or None."),
]

NOT_INSTANTIABLE = "\n\nNote: Not directly instantiable.\n"

# class, constructor text signature (None when not instantiable), doc
CLASSES = [
    ("BlobLayout", "(data_type='uchar', components=1)",
     "A class used to describe the layout of the element in a blob.\n"
     "data_type is 'uchar', 'ushort', 'uint', 'ulong', 'char', 'short',\n"
     "'int', 'long', 'half', 'float' or 'double', and components is limited\nto 255.\n"
     "The default layout is 'uchar-1' (aka a BLOB)."),
    ("BlobEncoderLayout", None,
     "A class used to represent the layout of one element. The blob is interpreted as\n"
     "an immutable vector<blob_layout>." + NOT_INSTANTIABLE),
    ("BlobEncoder", "(blob_layout)", "A class used to encode a blob."),
    ("BlobView", "(blob_layout, blob)", "A class used to interpret the bytes of a blob from the layout."),
    ("BlobArray", "(blob_layout, size)",
     "A class used to reinterpret the blob of the internal BlobView as \nan array<blob_layout.data_type>."),
    ("BlobPackDescriptor", "()", "A class used to describe binary regions."),
    ("BlobPack", "(descriptor)", "A class used to implements memory regions in one blob."),
    ("BlobPackRegion", None, "A class used for a region that implement the buffer protocol." + NOT_INSTANTIABLE),
    ("BlobInfo", None, "A class used to represent various information of a blob in the persistence\nlayer."
     + NOT_INSTANTIABLE),
    ("BlobStatistics", None, "A class used to represent the statistics about blobs." + NOT_INSTANTIABLE),
    ("BlobData", None, "A class used to represent the data associated with a blob during the\n"
     "synchronization of two databases." + NOT_INSTANTIABLE),
    ("BlobStream", None,
     "A class used to copy a huge blob (> 2GB) to a database. Use the method\n"
     "database.blob_stream_create(blob_layout, size) to create a BlobStream, then the\n"
     "method database.blob_stream_append(...) to incrementally fill the content and\n"
     "finally the method database.blob_stream_close(...) to get the blob_id computed\n"
     "from the immutable content of the blob and its layout." + NOT_INSTANTIABLE),
    ("BlobGetting", None, "An interface used to retreive blobs from a persistence layer." + NOT_INSTANTIABLE),
]


@pytest.mark.parametrize("cls, method, signature, doc", METHODS, ids=[f"{c}.{m}" for c, m, _, _ in METHODS])
def test_method_signature_and_doc(cls, method, signature, doc):
    function = getattr(getattr(zlzorun, cls), method)
    assert function.__text_signature__ == signature
    assert function.__doc__ == doc


@pytest.mark.parametrize("cls, signature, doc", CLASSES, ids=[c for c, _, _ in CLASSES])
def test_class_signature_and_doc(cls, signature, doc):
    klass = getattr(zlzorun, cls)
    assert klass.__text_signature__ == signature
    assert klass.__doc__ == doc
    assert klass.__module__ == "zlzorun"


def test_the_table_lists_every_method():
    listed = {(cls, method) for cls, method, _, _ in METHODS}
    for cls, _, _ in CLASSES:
        klass = getattr(zlzorun, cls)
        public = {name for name, member in vars(klass).items()
                  if not name.startswith("_") and (inspect.isroutine(member) or isinstance(member, staticmethod))}
        assert public == {method for owner, method in listed if owner == cls}, cls
