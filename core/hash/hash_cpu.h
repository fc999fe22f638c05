#pragma once

// Which processor extensions the hash primitives may use. The hardware paths give
// the same results as the portable code, which runs where the extensions are
// missing or while they are forbidden.
namespace Zorun::HashCpu {

// SHA extensions with SSE4.1, for SHA-1 and SHA-256.
bool shaExtensions() noexcept;
// Carry-less multiplication with SSE4.1, for CRC-32.
bool carrylessMultiply() noexcept;
// BMI1 (and-not), for SHA-3.
bool bitManipulation() noexcept;

// Allows (the default) or forbids the hardware paths for the whole process; tests
// and benchmarks forbid them to run the portable code on any processor.
void allowHardware(bool allowed) noexcept;

}  // namespace Zorun::HashCpu
