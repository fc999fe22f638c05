// Number texts come from definition sources and Python callers. Every try parse must
// agree with its checked parse (same number, or the checked one raises one of the
// four number errors), the unsigned parses must never take a negative number, and
// the narrowings must agree with their try forms.
#include "core/foundation/Zorun_Ascii.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_NumberParser.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <string>

namespace {

namespace NP = Zorun::NumberParser;

// Uses each input twice: whole, as text for the parses, and through its first eight bytes, as raw
// numbers for the narrowings. Each try form runs first and its optional goes to checkAgreement,
// which then runs the checked form and compares the two outcomes. A mismatch traps, which the
// fuzzer reports as a crash. The two strings here only fill the leading arguments of the checked
// forms.
const std::string fuzzComponent = "Zorun.Fuzz";
const std::string fuzzContext = "fuzz";

// NaN compares unequal to itself, so two NaN results need their own test to count as agreement.
// Zeros of opposite sign pass as equal.
template <typename Number>
bool sameNumber(Number a, Number b) {
    if constexpr (std::is_floating_point_v<Number>) {
        return (std::isnan(a) && std::isnan(b)) || a == b;
    } else {
        return a == b;
    }
}

// The checked form comes as a callable so that it runs inside the try. If it returns, the optional
// must hold the same number; if it throws, the optional must be empty. Exceptions of other types
// are not caught and end the run.
template <typename Number, typename Checked>
void checkAgreement(const std::optional<Number>& tried, Checked&& checked) {
    try {
        const Number number = checked();
        if (!tried || !sameNumber(*tried, number)) {
            __builtin_trap();
        }
    } catch (const Zorun::Error& e) {
        const std::int64_t code = e.code();
        if (tried || e.domain() != "NumberParserErrors" || (code != 0 && code != 1 && code != 2 && code != 10)) {
            __builtin_trap();
        }
    }
}

// Skips leading white space and looks at the next character: "  -5" stops at index 2 and gives
// true, while "5-", an empty text or only blanks give false.
bool startsNegativeText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && Zorun::Ascii::isSpace(text[i])) {
        ++i;
    }
    return i < text.size() && text[i] == '-';
}

template <typename Number, typename Narrow>
void checkNarrowing(const std::optional<Number>& tried, Narrow&& narrow) {
    checkAgreement(tried, narrow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& k = fuzzComponent;
    const std::string& x = fuzzContext;

    const std::optional<std::uint64_t> unsignedNumber = NP::tryParseUnsignedInteger(text);
    // Going through c_str() cuts the text at its first zero byte, so a minus sign after one does
    // not count.
    if (unsignedNumber && startsNegativeText(text.c_str())) {
        __builtin_trap();
    }
    checkAgreement(NP::tryParseUInt8(text), [&] { return NP::parseUInt8(k, x, text); });
    checkAgreement(NP::tryParseUInt16(text), [&] { return NP::parseUInt16(k, x, text); });
    checkAgreement(NP::tryParseUInt32(text), [&] { return NP::parseUInt32(k, x, text); });
    checkAgreement(NP::tryParseUInt64(text), [&] { return NP::parseUInt64(k, x, text); });
    checkAgreement(NP::tryParseInt8(text), [&] { return NP::parseInt8(k, x, text); });
    checkAgreement(NP::tryParseInt16(text), [&] { return NP::parseInt16(k, x, text); });
    checkAgreement(NP::tryParseInt32(text), [&] { return NP::parseInt32(k, x, text); });
    checkAgreement(NP::tryParseInt64(text), [&] { return NP::parseInt64(k, x, text); });
    checkAgreement(NP::tryParseFloat(text), [&] { return NP::parseFloat(k, x, text); });
    checkAgreement(NP::tryParseDouble(text), [&] { return NP::parseDouble(k, x, text); });
    const std::optional<std::uint8_t> small = NP::tryParseUInt8(text);
    // Catches wrapping: if "300" came back as 44 from the 8-bit parse, it would differ from the
    // wide result 300 and trap.
    if (small && (!unsignedNumber || *unsignedNumber != *small)) {
        __builtin_trap();
    }
    const std::optional<bool> boolean = NP::tryParseBool(text);
    // Checks one direction only: a result is allowed for these two exact texts, but none is
    // demanded.
    if (boolean && text != "true" && text != "false") {
        __builtin_trap();
    }

    // The first 8 bytes as numbers to narrow.
    std::uint8_t raw[8] = {};
    // Inputs shorter than eight bytes leave the remaining bytes zero, so the numbers below are
    // always fully initialised.
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    std::uint64_t wide;
    std::memcpy(&wide, raw, sizeof wide);
    std::int64_t signedWide;
    // The same bits serve as unsigned, signed and real: eight 0xFF bytes give the largest uint64
    // in wide, -1 here and a NaN in real.
    std::memcpy(&signedWide, raw, sizeof signedWide);
    double real;
    std::memcpy(&real, raw, sizeof real);
    checkNarrowing(NP::tryNarrowUInt8(wide), [&] { return NP::narrowUInt8(k, x, wide); });
    checkNarrowing(NP::tryNarrowUInt16(wide), [&] { return NP::narrowUInt16(k, x, wide); });
    checkNarrowing(NP::tryNarrowUInt32(wide), [&] { return NP::narrowUInt32(k, x, wide); });
    checkNarrowing(NP::tryNarrowInt8(signedWide), [&] { return NP::narrowInt8(k, x, signedWide); });
    checkNarrowing(NP::tryNarrowInt16(signedWide), [&] { return NP::narrowInt16(k, x, signedWide); });
    checkNarrowing(NP::tryNarrowInt32(signedWide), [&] { return NP::narrowInt32(k, x, signedWide); });
    checkNarrowing(NP::tryNarrowFloat(real), [&] { return NP::narrowFloat(k, x, real); });
    return 0;
}
