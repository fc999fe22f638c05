// Base64 text arrives from Python and from JSON documents: decoding any bytes either
// gives bytes or throws a Zorun::Error, and encoding any bytes decodes back to them.
#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Zorun::Blob decoded = Zorun::Base64::decode(text);
        // A text that decodes is the encoding of its bytes, except for the unused bits
        // of the last character before the padding.
        const std::string again = Zorun::Base64::encode(decoded);
        const std::size_t padding = text.find('=');
        const std::size_t same = padding == std::string_view::npos ? size : padding - 1;
        if (again.size() != size || again.compare(0, same, text.substr(0, same)) != 0) {
            __builtin_trap();
        }
    } catch (const Zorun::Error&) {
    } catch (...) {
        __builtin_trap();
    }
    const Zorun::Blob bytes(data, data + size);
    if (Zorun::Base64::decode(Zorun::Base64::encode(bytes)) != bytes) {
        __builtin_trap();
    }
    return 0;
}
