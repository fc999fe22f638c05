/*
 * Gathers and class-checks the Python arguments of the decoding entry points. Construction looks
 * up the classes, parse() has the parser store object pointers in the ClassArgument members, and
 * the accessors turn those into core objects. Call the accessors only after parse() has returned
 * true.
 */
#include "python/runtime/P_Zorun_DecodeArguments.h"

#include "python/paths/P_Zorun_PathOperators.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"

namespace P_Zorun {

// The class pointers are read once here, so an object built before a class is registered keeps
// treating it as missing.
BlobDecodeArguments::BlobDecodeArguments()
    : blob_(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob"),
      definitions_(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst"),
      codec_(pathCodecArgument()) {}

bool BlobDecodeArguments::parse(PyObject* args, PyObject* kwargs, const char* format) {
    static const char* keywords[] = {"blob", "definitions", "stream_codec_instancing", nullptr};
    // Each "O!" consumes a class and then a target, in keyword order. The && runs usable() only
    // after a successful parse, so the parser's own error is not replaced.
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), blob_.parserClass(),
                                       blob_.target(), definitions_.parserClass(), definitions_.target(),
                                       codec_.parserClass(), codec_.target()) &&
           blob_.usable() && definitions_.usable() && codec_.usable();
}

Zorun::DefinitionsConst BlobDecodeArguments::definitions() const {
    return P_Zorun_DefinitionsConst_held(definitions_.object());
}

// Passes the whole argument, since its object is null when the optional codec was left out.
std::shared_ptr<Zorun::StreamCodecInstancing> BlobDecodeArguments::codec() const { return pathCodec(codec_); }

StreamDecodeArguments::StreamDecodeArguments()
    : reading_(P_Zorun_StreamReading_type(), "zlzorun.StreamReading"),
      definitions_(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst") {}

bool StreamDecodeArguments::parse(PyObject* args, PyObject* kwargs, const char* format) {
    static const char* keywords[] = {"stream_reading", "definitions", nullptr};
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), reading_.parserClass(),
                                       reading_.target(), definitions_.parserClass(), definitions_.target()) &&
           reading_.usable() && definitions_.usable();
}

std::shared_ptr<Zorun::StreamReading> StreamDecodeArguments::reading() const {
    return P_Zorun_StreamReading_held(reading_.object());
}

Zorun::DefinitionsConst StreamDecodeArguments::definitions() const {
    return P_Zorun_DefinitionsConst_held(definitions_.object());
}

}  // namespace P_Zorun
