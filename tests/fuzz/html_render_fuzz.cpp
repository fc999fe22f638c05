// Reads a type, then a value of that type, from arbitrary bytes with the binary
// decoder, and renders the value as HTML in every form: compact, described, pretty
// with and without types, and as a document tree with its details HTML. Any input must
// end in HTML or in a Zorun::Error: never a crash, a hang or an exhaustion of the stack
// or the memory. The tree is built only for values whose compact HTML stays below a
// megabyte, since a few bytes can claim a million elements without bytes (vector<void>)
// and the tree holds a node for each.

#include "../core/values/ValueFixtures.h"
#include "core/foundation/Zorun_Error.h"
#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_HtmlValueRenderer.h"
#include "core/html/Zorun_HtmlValueRendererPretty.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/values/Zorun_ValueReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The registry of the value tests, with one attachment of any documents.
struct HtmlFuzzRegistry {
    Zorun::Testing::ValueRegistry registry;
    std::shared_ptr<Zorun::Attachment> attachment = registry.definitions->createAttachment(
        Zorun::Testing::Garden, "data", registry.car, Zorun::TypeAny::instance(), "");
    std::shared_ptr<Zorun::ValueKey> key = attachment->createKey(Zorun::Testing::InstanceId);
};

const HtmlFuzzRegistry& htmlFuzzRegistry() {
    static const HtmlFuzzRegistry registry;
    return registry;
}

constexpr std::size_t HtmlFuzzLargestTreeHtml = std::size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HtmlFuzzRegistry& fixture = htmlFuzzRegistry();
    const Zorun::Blob blob(data, data + size);
    std::shared_ptr<Zorun::Value> value;
    try {
        const std::shared_ptr<Zorun::StreamDecoding> decoder = Zorun::StreamBinaryCodec::instance()->createDecoder(blob);
        const std::shared_ptr<Zorun::Type> type = Zorun::TypeReader::read(decoder, fixture.registry.definitions);
        (void)Zorun::Html::type(type);
        value = Zorun::ValueReader::read(type, decoder, fixture.registry.definitions, false);
    } catch (const Zorun::Error&) {
        return 0;
    }
    std::size_t compactSize = 0;
    try {
        compactSize = Zorun::HtmlValueRenderer::representation(value).size();
        (void)Zorun::HtmlValueRenderer::description(value);
    } catch (const Zorun::Error&) {
        compactSize = HtmlFuzzLargestTreeHtml;
    }
    try {
        (void)Zorun::HtmlValueRendererPretty::render(value, false);
        (void)Zorun::HtmlValueRendererPretty::render(value, true);
    } catch (const Zorun::Error&) {
    }
    if (compactSize >= HtmlFuzzLargestTreeHtml) {
        return 0;
    }
    try {
        const auto root =
            Zorun::DocumentBuilder::buildNode(fixture.key, fixture.attachment, value, Zorun::Path::make(), false);
        (void)Zorun::Html::documentsDetails({root}, true);
    } catch (const Zorun::Error&) {
    }
    return 0;
}
