// Error texts arrive from remote peers; parsing one may only return a record,
// nothing, or the two standard conversion exceptions of the code piece.
#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::optional<Zorun::Error> error = Zorun::Error::parse(text);
        if (error && std::string(error->what()).empty()) {
            __builtin_trap();
        }
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
