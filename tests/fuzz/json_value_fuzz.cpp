// Decodes a value from arbitrary JSON text or BSON bytes against one of a few types
// (the first byte chooses the type and the form). Any input must end in a value or
// in a Zorun::Error: never a crash, a hang, a library exception or an exhaustion of
// the stack or the memory. The straight read gives what reading the whole document
// and walking it gives: the same value (written as the same text) or the same error.
// A value read from text writes back to text that reads back to an equal value.

#include "FuzzDefinitions.h"
#include "core/foundation/Zorun_Error.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::shared_ptr<Zorun::Type>>& fuzzTypes() {
    using namespace Zorun;
    static const std::vector<std::shared_ptr<Type>> types = [] {
        const auto definitions = Fuzz::fuzzDefinitions();
        const std::shared_ptr<Type> point = definitions->structures().front();
        return std::vector<std::shared_ptr<Type>>{
            TypeAny::instance(),
            TypeMap::make(TypeString::instance(), TypeVector::make(TypeOptional::make(TypeInt32::instance()))),
            TypeVariant::make({TypeUInt8::instance(), TypeBlob::instance(), TypeAny::instance()}),
            TypeXArray::make(TypeFloat::instance()),
            TypeTuple::make({TypeMat::make(TypeDouble::instance(), 2, 2), TypeVec::make(TypeInt8::instance(), 3),
                             TypeSet::make(TypeUUId::instance())}),
            TypeKey::make(TypeAnyConcept::instance()),
            point,
        };
    }();
    return types;
}

// The value's text, or the error's domain, code and message.
template <typename Decode>
std::string outcomeOf(Decode&& decode) {
    try {
        return Zorun::JsonValueEncoder::jsonEncode(decode(), -1);
    } catch (const Zorun::Error& error) {
        return error.domain() + " " + std::to_string(error.code()) + " " + error.message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& types = fuzzTypes();
    const std::shared_ptr<Zorun::Type>& type = types[(data[0] >> 1) % types.size()];
    const auto definitions = Zorun::Fuzz::fuzzDefinitions();
    try {
        if ((data[0] & 1) != 0) {
            const Zorun::Blob bytes(data + 1, data + size);
            const auto structure = Zorun::TypeStructure::cast(types.back());
            if (outcomeOf([&] { return Zorun::JsonValueDecoder::bsonDecode(bytes, structure, definitions); }) !=
                outcomeOf([&] { return Zorun::JsonValueDecoder::bsonDecodeDocument(bytes, structure, definitions); })) {
                __builtin_trap();
            }
            return 0;
        }
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        if (outcomeOf([&] { return Zorun::JsonValueDecoder::jsonDecode(text, type, definitions); }) !=
            outcomeOf([&] { return Zorun::JsonValueDecoder::jsonDecodeDocument(text, type, definitions); })) {
            __builtin_trap();
        }
        const std::shared_ptr<Zorun::Value> value = Zorun::JsonValueDecoder::jsonDecode(text, type, definitions);
        const std::string again = Zorun::JsonValueEncoder::jsonEncode(value, -1);
        const std::shared_ptr<Zorun::Value> reread = Zorun::JsonValueDecoder::jsonDecode(again, type, definitions);
        if (!reread->equal(value)) {
            __builtin_trap();
        }
    } catch (const Zorun::Error&) {
    }
    return 0;
}
