#include "core/blobs/Zorun_BlobEncoder.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueWriter.h"

namespace Zorun {

namespace {
const std::string BlobEncoderComponent = "Zorun.BlobEncoder";
const std::string BlobEncoderWriteContext = "write";
}  // namespace

BlobEncoder::BlobEncoder(Token, std::shared_ptr<BlobEncoderLayout> encoderLayout)
    : encoderLayout_(std::move(encoderLayout)), encoder_(StreamBinaryEncoder::make()) {}

std::shared_ptr<BlobEncoder> BlobEncoder::make(const BlobLayout& blobLayout) {
    return std::make_shared<BlobEncoder>(Token{}, BlobEncoderLayout::make(blobLayout));
}

void BlobEncoder::write(const std::shared_ptr<Value>& value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(BlobEncoderComponent, BlobEncoderWriteContext);
    }
    value->checkType(BlobEncoderComponent, BlobEncoderWriteContext, encoderLayout_->type().get());
    // The value writer writes a number, or a vec's numbers in one array write, with the
    // element's stream operations of the binary format.
    ValueWriter::write(value, encoder_);
}

std::shared_ptr<ValueBlob> BlobEncoder::endEncoding() {
    return ValueBlob::make(encoder_->endEncoding());
}

}  // namespace Zorun
