// ZLM text comes from files a user names; parsing it may record report entries, refuse
// content that is not UTF-8, or end with a Zorun::Error, and nothing else.
#include "core/foundation/Zorun_Error.h"
#include "zlm/parser/Zorun_ZLMHelper.h"

#include <antlr4-runtime.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto builder = Zorun::ZLMBuilder::make();
    builder->append("fuzz.zlm", std::string(reinterpret_cast<const char*>(data), size));
    const auto report = Zorun::ZLMParseReport::make();
    std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
    std::shared_ptr<Zorun::Definitions> definitions;
    try {
        const bool parsed = Zorun::ZLMHelper::parse(builder, report, zlmDefinitions, definitions);
        if (parsed == report->hasError() || parsed != (zlmDefinitions != nullptr)) {
            __builtin_trap();
        }
        for (const auto& error : report->errors()) {
            if (error->representation().empty()) {
                __builtin_trap();
            }
        }
    } catch (const antlr4::IllegalArgumentException&) {
    } catch (const Zorun::Error&) {
    }
    return 0;
}
