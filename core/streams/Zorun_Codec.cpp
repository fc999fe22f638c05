/*
 * Maps a codec name to its shared codec object through a fixed chain of comparisons. check builds
 * on query and turns its empty pointer into an exception, so callers choose between testing the
 * result and catching. A further codec needs its own branch in query, or check rejects its name.
 */
#include "core/streams/Zorun_Codec.h"

#include "core/streams/Zorun_CodecErrors.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

namespace Zorun {

namespace {
const std::string CodecComponent = "Zorun.Codec";
}

std::shared_ptr<StreamCodecInstancing> Codec::query(const std::string& name) {
    if (name == StreamCodecNames::Raw) {
        return StreamRawCodec::instance();
    }
    if (name == StreamCodecNames::Binary) {
        return StreamBinaryCodec::instance();
    }
    if (name == StreamCodecNames::TokenBinary) {
        return StreamTokenBinaryCodec::instance();
    }
    return nullptr;
}

std::shared_ptr<StreamCodecInstancing> Codec::check(const std::string& name) {
    std::shared_ptr<StreamCodecInstancing> codec = query(name);
    if (!codec) {
        throw CodecErrors::unknownCodec(CodecComponent, name);
    }
    return codec;
}

}  // namespace Zorun
