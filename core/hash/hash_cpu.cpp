/*
 * Decides which hardware paths may run by joining a process-wide switch with processor features
 * detected on first use. The queries read the switch at each call, so a change made by
 * allowHardware applies to later queries without detecting again.
 */
#include "core/hash/hash_cpu.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Zorun::HashCpu {

namespace {

std::atomic<bool> hashHardwareAllowed{true};

// The processor's feature bits, read once with cpuid (leaf 1: ecx; leaf 7: ebx).
// The compilers' own feature tests do not all know the SHA extensions by name.
struct HashCpuFeatures {
    bool sha = false;
    bool carrylessMultiply = false;
    bool bitManipulation = false;
};

HashCpuFeatures readHashCpuFeatures() noexcept {
    HashCpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // A result of 0 means the leaf is unsupported, and the features stay false.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return features;
    }
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    // SSE4.1 is required as well because the CRC-32 folding code is compiled for both extensions.
    features.carrylessMultiply = sse41 && (ecx & bit_PCLMUL) != 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0) {
        features.sha = sse41 && (ebx & bit_SHA) != 0;
        features.bitManipulation = (ebx & bit_BMI) != 0;
    }
#endif
    return features;
}

const HashCpuFeatures& hashCpuFeatures() noexcept {
    static const HashCpuFeatures features = readHashCpuFeatures();
    return features;
}

// Relaxed order is enough: the flag publishes no other data, and either path gives the same
// result.
bool hashHardwareAllowedNow() noexcept { return hashHardwareAllowed.load(std::memory_order_relaxed); }

}  // namespace

bool shaExtensions() noexcept { return hashHardwareAllowedNow() && hashCpuFeatures().sha; }

bool carrylessMultiply() noexcept { return hashHardwareAllowedNow() && hashCpuFeatures().carrylessMultiply; }

bool bitManipulation() noexcept { return hashHardwareAllowedNow() && hashCpuFeatures().bitManipulation; }

void allowHardware(bool allowed) noexcept { hashHardwareAllowed.store(allowed, std::memory_order_relaxed); }

}  // namespace Zorun::HashCpu
