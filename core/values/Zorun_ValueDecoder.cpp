/*
 * Turns bytes back into a value in two steps: the codec makes a decoder over the blob, then
 * ValueReader reads one value of the requested type from it.
 */
#include "core/values/Zorun_ValueDecoder.h"

#include "core/values/Zorun_ValueReader.h"

namespace Zorun {

std::shared_ptr<Value> ValueDecoder::decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                            const std::shared_ptr<Type>& type,
                                            const std::shared_ptr<const DefinitionsChecking>& definitions,
                                            bool packSized) {
    const std::shared_ptr<StreamDecoding> decoder = codec->createDecoder(blob);
    return ValueReader::read(type, decoder, definitions, packSized);
}

}  // namespace Zorun
