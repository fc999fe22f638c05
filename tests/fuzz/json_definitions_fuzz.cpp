// Decodes ZLM definitions from arbitrary JSON text or BSON bytes (the first byte
// chooses the form). Any input must end in definitions or in a Zorun::Error: never a
// crash, a hang, a library exception or an exhaustion of the stack or the memory.
// Definitions read write back to a document that reads back to the same text.

#include "core/foundation/Zorun_Error.h"
#include "core/json/Zorun_JsonZLMDefinitionsDecoder.h"
#include "core/json/Zorun_JsonZLMDefinitionsEncoder.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    try {
        std::shared_ptr<Zorun::ZLMDefinitions> definitions;
        if ((data[0] & 1) != 0) {
            definitions = Zorun::JsonZLMDefinitionsDecoder::bsonDecode(Zorun::Blob(data + 1, data + size));
        } else {
            definitions = Zorun::JsonZLMDefinitionsDecoder::jsonDecode(
                std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        }
        const std::string text = Zorun::JsonZLMDefinitionsEncoder::jsonEncode(definitions, -1);
        const auto reread = Zorun::JsonZLMDefinitionsDecoder::jsonDecode(text);
        if (Zorun::JsonZLMDefinitionsEncoder::jsonEncode(reread, -1) != text) {
            __builtin_trap();
        }
    } catch (const Zorun::Error&) {
    }
    return 0;
}
