#include "hash_cpu.h"

#include <atomic>

namespace Zorun::HashCpu {

namespace {

std::atomic<bool> hashHardwareAllowed{true};

#if defined(__x86_64__) || defined(__i386__)
bool cpuHasShaExtensions() noexcept {
    static const bool present = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    return present;
}

bool cpuHasCarrylessMultiply() noexcept {
    static const bool present = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return present;
}

bool cpuHasBitManipulation() noexcept {
    static const bool present = __builtin_cpu_supports("bmi");
    return present;
}
#else
bool cpuHasShaExtensions() noexcept { return false; }
bool cpuHasBitManipulation() noexcept { return false; }
bool cpuHasCarrylessMultiply() noexcept { return false; }
#endif

}  // namespace

bool shaExtensions() noexcept {
    return hashHardwareAllowed.load(std::memory_order_relaxed) && cpuHasShaExtensions();
}

bool carrylessMultiply() noexcept {
    return hashHardwareAllowed.load(std::memory_order_relaxed) && cpuHasCarrylessMultiply();
}

bool bitManipulation() noexcept {
    return hashHardwareAllowed.load(std::memory_order_relaxed) && cpuHasBitManipulation();
}

void allowHardware(bool allowed) noexcept { hashHardwareAllowed.store(allowed, std::memory_order_relaxed); }

}  // namespace Zorun::HashCpu
