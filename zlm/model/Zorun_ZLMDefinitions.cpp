/*
 * Moves ZLM definitions to and from a blob by joining a codec's encoder or decoder with the
 * definitions writer or reader; the form itself is decided there, not here.
 */
#include "zlm/model/Zorun_ZLMDefinitions.h"

#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "zlm/convert/Zorun_ZLMDefinitionsReader.h"
#include "zlm/convert/Zorun_ZLMDefinitionsWriter.h"

namespace Zorun {

std::shared_ptr<ZLMDefinitions> ZLMDefinitions::make() { return std::make_shared<ZLMDefinitions>(); }

Blob ZLMDefinitions::encode(const StreamCodecInstancing& codec) const {
    // The writer fills this encoder first, and endEncoding then yields the blob, so all writing
    // must come before it.
    const std::shared_ptr<StreamEncoding> encoder = codec.createEncoder();
    ZLMDefinitionsWriter::write(*this, encoder);
    return encoder->endEncoding();
}

std::shared_ptr<ZLMDefinitions> ZLMDefinitions::decode(const Blob& blob, const StreamCodecInstancing& codec) {
    return ZLMDefinitionsReader::read(codec.createDecoder(blob));
}

}  // namespace Zorun
