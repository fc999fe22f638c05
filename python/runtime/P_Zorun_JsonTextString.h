#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/json/Zorun_JsonTextBlock.h"

#include <cstddef>

namespace P_Zorun {

// A str a JSON text is written into in place: an ASCII str, grown as the writer asks,
// then cut to the text's size; a text that is not all ASCII is decoded from it into a
// new str. Needs the interpreter lock.
class JsonTextString final : public Zorun::JsonTextBlock {
public:
    // Throws PythonErrorRaised (its error set) when the str cannot grow.
    char* grow(std::size_t size) override;
    // The str of the first size bytes written (UTF-8), or null with the error set.
    PyObject* take(std::size_t size, bool ascii);

private:
    PyRef string_;
};

}  // namespace P_Zorun
