#include "core/types/Zorun_TypeCodec.h"

#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeWriter.h"

namespace Zorun {

Blob encodeType(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    TypeWriter::write(type, encoder);
    return encoder->endEncoding();
}

std::shared_ptr<Type> decodeType(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                 const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const std::shared_ptr<StreamDecoding> decoder = codec->createDecoder(blob);
    return TypeReader::read(decoder, definitions);
}

}  // namespace Zorun
