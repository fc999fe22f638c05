"""Checks shared by the tests of the definition-language classes: the docs and text
signatures that help() shows, and an HTML reader independent of the renderers."""
import html.parser
import re

import pytest

NOT_INSTANTIABLE = "\n\nNote: Not directly instantiable.\n"
SELF = "($self)"


def check_class_docs(cls, doc, signature, methods, attributes=()):
    """The class doc and text signature, its own public members in table order (methods,
    then the attributes), each method's text signature and doc; a class without a text
    signature refuses to be called."""
    assert cls.__doc__ == doc
    assert cls.__text_signature__ == signature
    assert cls.__module__ == "zlzorun"
    public = [name for name in vars(cls) if not name.startswith("__") or name == "__dir__"]
    assert public == [method for method, _, _ in methods] + list(attributes)
    for method, method_signature, method_doc in methods:
        assert getattr(cls, method).__text_signature__ == method_signature, method
        assert getattr(cls, method).__doc__ == method_doc, method
    if signature is None:
        with pytest.raises(TypeError):
            cls()


class _TagBalance(html.parser.HTMLParser):
    VOID = {"meta", "br"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open, self.texts, self.attributes = [], [], []

    def handle_starttag(self, tag, attributes):
        self.attributes.extend(value for _, value in attributes)
        if tag not in self.VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        assert self.open and self.open.pop() == tag, tag

    def handle_data(self, data):
        self.texts.append(data)


def read_html(text):
    """(the text the HTML shows, blanks collapsed, entities decoded; the attribute
    values), after checking that every element it opens is closed in order."""
    parser = _TagBalance()
    parser.feed(text)
    parser.close()
    assert parser.open == []
    return re.sub(r"\s+", " ", "".join(parser.texts)), parser.attributes
