#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorun {

// The JSON text of numbers, the same bytes as the JSON library writes: integers in
// decimal, finite doubles in the library's shortest form (always with a fraction or an
// exponent). Each writes at the given place, which has room for MaxBytes, and returns
// the end of what it wrote.
class JsonNumberText {
public:
    static constexpr std::size_t MaxBytes = 32;

    JsonNumberText() = delete;

    static char* writeUnsigned(char* place, std::uint64_t number) noexcept;
    static char* writeSigned(char* place, std::int64_t number) noexcept;
    // A finite double. One with few binary fraction digits (an integer, a half, ...) and
    // small enough that they are exact decimals and its shortest form is written
    // directly; any other is formatted by the library.
    static char* writeDouble(char* place, double number) noexcept;

private:
    // The directly written form, or nullptr (nothing written) for a double it does not
    // hold.
    static char* writeShortDouble(char* place, double number) noexcept;
};

}  // namespace Zorun
