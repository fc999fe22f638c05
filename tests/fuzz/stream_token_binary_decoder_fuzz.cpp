// Bytes of the "StreamTokenBinary" format come from files, databases and peers: the
// decoder and the reader must answer any bytes with values or a Zorun::Error.
#include "StreamFuzzDriver.h"

#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Zorun::StreamFuzz::fuzzStreams<Zorun::StreamTokenBinaryDecoder, Zorun::StreamTokenBinaryReader>(data, size);
}
