// Reads a type from arbitrary bytes with the binary decoder, against a registry that
// holds one definition type of each kind. Any input must end in a type or in a
// Zorun::Error: never a crash, a hang or an exhaustion of the stack or the memory.

#include "../core/types/TestDefinitions.h"
#include "Zorun_Error.h"
#include "Zorun_StreamBinaryCodec.h"
#include "Zorun_TypeCodec.h"
#include "Zorun_TypePrimitives.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::shared_ptr<const Zorun::DefinitionsChecking> fuzzRegistry() {
    static const std::shared_ptr<const Zorun::DefinitionsChecking> registry = [] {
        auto definitions = std::make_shared<Zorun::Testing::TestDefinitions>();
        const Zorun::NameSpace nameSpace(Zorun::UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
        const auto root = definitions->addConcept(nameSpace, "Vehicle");
        definitions->addConcept(nameSpace, "Car", root);
        definitions->addClub(nameSpace, "Fleet");
        const auto colors = Zorun::TypeEnumerationDescriptor::make("Color", "");
        colors->addCase("red", "");
        definitions->addEnumeration(nameSpace, colors);
        const auto point = Zorun::TypeStructureDescriptor::make("Point", "");
        point->addField("x", Zorun::TypeDouble::instance(), "");
        definitions->addStructure(nameSpace, point);
        return definitions;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Zorun::Blob blob(data, data + size);
    try {
        const std::shared_ptr<Zorun::Type> type =
            Zorun::decodeType(blob, Zorun::StreamBinaryCodec::instance(), fuzzRegistry());
        // What was read writes back and reads again to the same type.
        const Zorun::Blob again = Zorun::encodeType(type, Zorun::StreamBinaryCodec::instance());
        const auto reread = Zorun::decodeType(again, Zorun::StreamBinaryCodec::instance(), fuzzRegistry());
        if (reread->runtimeId() != type->runtimeId() || reread->description() != type->description()) {
            __builtin_trap();
        }
    } catch (const Zorun::Error&) {
    }
    return 0;
}
