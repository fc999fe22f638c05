// Throughput of each hasher over 1 MiB buffers beside OpenSSL's EVP digests and
// zlib's crc32, in the same process; each pair reports the ratio ours / theirs of
// their throughputs as the counter "ratio" of our run.
#include "core/foundation/Zorun_HashCRC32.h"
#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_HashSHA256.h"
#include "core/foundation/Zorun_HashSHA3.h"
#include "core/hash/hash_cpu.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t hashBenchBufferSize = 1 << 20;

const std::vector<std::uint8_t>& hashBenchBuffer() {
    static const std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> bytes(hashBenchBufferSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xff);
        }
        return bytes;
    }();
    return buffer;
}

// Bytes per second of one pass of the function over the buffer, best of a few
// timed runs of at least 20 ms each.
double hashBenchThroughput(const std::function<void()>& pass) {
    double best = 0.0;
    for (int run = 0; run < 5; ++run) {
        std::size_t passes = 0;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            pass();
            ++passes;
            elapsed = std::chrono::steady_clock::now() - start;
        } while (elapsed.count() < 0.02);
        best = std::max(best, static_cast<double>(passes * hashBenchBufferSize) / elapsed.count());
    }
    return best;
}

std::function<void()> hashBenchOurs(const std::shared_ptr<Zorun::Hashing>& hasher) {
    return [hasher] {
        hasher->update(hashBenchBuffer().data(), hashBenchBuffer().size());
        benchmark::DoNotOptimize(hasher->digest());
    };
}

std::function<void()> hashBenchTheirs(const std::string& algorithm) {
    if (algorithm == "crc32") {
        return [] {
            benchmark::DoNotOptimize(::crc32(0, hashBenchBuffer().data(), static_cast<uInt>(hashBenchBuffer().size())));
        };
    }
    std::string evpName = algorithm;
    std::replace(evpName.begin(), evpName.end(), '_', '-');
    const EVP_MD* md = EVP_get_digestbyname(evpName.c_str());
    std::shared_ptr<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), md, nullptr);
    return [context] {
        EVP_DigestUpdate(context.get(), hashBenchBuffer().data(), hashBenchBuffer().size());
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        std::shared_ptr<EVP_MD_CTX> copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_MD_CTX_copy_ex(copy.get(), context.get());
        EVP_DigestFinal_ex(copy.get(), digest, &size);
        benchmark::DoNotOptimize(digest);
    };
}

std::shared_ptr<Zorun::Hashing> hashBenchHasher(const std::string& algorithm) {
    if (algorithm == "crc32") return Zorun::HashCRC32::make();
    if (algorithm == "md5") return Zorun::HashMD5::make();
    if (algorithm == "sha1") return Zorun::HashSHA1::make();
    if (algorithm == "sha256") return Zorun::HashSHA256::make();
    return Zorun::HashSHA3::make(static_cast<std::uint16_t>(std::stoi(algorithm.substr(5))));
}

// Our hasher and the reference over the same buffer, timed in turn; reports our
// throughput and the ratio. With portable, the hardware paths are forbidden.
void HashAgainstReference(benchmark::State& state, const std::string& algorithm, bool portable) {
    Zorun::HashCpu::allowHardware(!portable);
    const std::function<void()> ours = hashBenchOurs(hashBenchHasher(algorithm));
    const std::function<void()> theirs = hashBenchTheirs(algorithm);
    double oursRate = 0.0;
    double theirsRate = 0.0;
    for (auto _ : state) {
        oursRate = hashBenchThroughput(ours);
        theirsRate = hashBenchThroughput(theirs);
    }
    Zorun::HashCpu::allowHardware(true);
    state.counters["ours_MBps"] = oursRate / 1e6;
    state.counters["theirs_MBps"] = theirsRate / 1e6;
    state.counters["ratio"] = oursRate / theirsRate;
}

}  // namespace

// Every hasher on its fastest path, then the portable code of those with a hardware path.
#define ZORUN_HASH_BENCH(name, algorithm, portable) \
    BENCHMARK_CAPTURE(HashAgainstReference, name, std::string(algorithm), portable)->Iterations(1)->Unit(benchmark::kMillisecond)
ZORUN_HASH_BENCH(crc32, "crc32", false);
ZORUN_HASH_BENCH(md5, "md5", false);
ZORUN_HASH_BENCH(sha1, "sha1", false);
ZORUN_HASH_BENCH(sha256, "sha256", false);
ZORUN_HASH_BENCH(sha3_224, "sha3_224", false);
ZORUN_HASH_BENCH(sha3_256, "sha3_256", false);
ZORUN_HASH_BENCH(sha3_384, "sha3_384", false);
ZORUN_HASH_BENCH(sha3_512, "sha3_512", false);
ZORUN_HASH_BENCH(crc32_portable, "crc32", true);
ZORUN_HASH_BENCH(sha1_portable, "sha1", true);
ZORUN_HASH_BENCH(sha256_portable, "sha256", true);
ZORUN_HASH_BENCH(sha3_256_portable, "sha3_256", true);
