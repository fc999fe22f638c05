#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/json/Zorun_JsonTextBlock.h"

#include <cstddef>
#include <string>

namespace P_Zorun {

// A str a JSON text is written into in place: an ASCII str, grown as the writer asks,
// then cut to the text's size. Once the writer admits a byte above 0x7F, which such a
// str may not hold, the text moves to bytes of its own and the str is decoded from
// them at the end. Needs the interpreter lock.
class JsonTextString final : public Zorun::JsonTextBlock {
public:
    // Throws PythonErrorRaised (its error set) when the str cannot grow.
    char* grow(std::size_t size) override;
    char* admitNonAscii(std::size_t used) override;
    // The str of the first size bytes written (UTF-8), or null with the error set.
    PyObject* take(std::size_t size);

private:
    PyRef string_;
    std::size_t size_ = 0;
    // The text once it is not all ASCII.
    std::string bytes_;
    bool nonAscii_ = false;
};

}  // namespace P_Zorun
