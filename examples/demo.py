"""A short tour of zlzorun: what the library offers, end to end."""
import zlzorun

print("zlzorun", ".".join(str(part) for part in zlzorun.version()))

# Every failure of the core is an error record with a one-line text form that
# travels between processes and can be read back.
zlzorun.Error.set_process_name("demo")
error = zlzorun.Error("Zorun.Demo", "DemoErrors", 7, "something went wrong: badly")
text = "[{}@{}]:{}:{}:{}:{}".format(error.process_name(), error.hostname(), error.component(),
                                    error.domain(), error.code(), error.message())
print("error text:", text)
parsed = zlzorun.Error.parse(text)
print("read back: ", parsed.explained())
assert (parsed.component(), parsed.code(), parsed.message()) == ("Zorun.Demo", 7, "something went wrong: badly")
