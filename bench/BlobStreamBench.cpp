// A blob stream taking 256 MiB in 1 MiB writes, with the running SHA-1 of its id,
// beside SHA-1 alone over the same bytes in the same pieces; both report "MB/s"
// (10^6 bytes per second). Then the blob ids of a vector<int64>: its element type
// cannot hold a blob id, so collecting costs one type test whatever the size (10^3 and
// 10^7 elements, in a packed store).
#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/blobs/Zorun_BlobStream.h"
#include "core/hash/sha1.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr std::uint64_t BlobStreamBenchSize = std::uint64_t{256} << 20;
constexpr std::uint64_t BlobStreamBenchPiece = std::uint64_t{1} << 20;

const Zorun::Blob& blobStreamBenchBytes() {
    static const Zorun::Blob bytes = [] {
        Zorun::Blob filled(BlobStreamBenchSize);
        for (std::uint64_t i = 0; i < filled.size(); ++i) {
            filled[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xff);
        }
        return filled;
    }();
    return bytes;
}

void blobStreamBenchRate(benchmark::State& state) {
    const double bytes = static_cast<double>(state.iterations() * BlobStreamBenchSize);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

void BM_BlobStreamWrite256MiB(benchmark::State& state) {
    const Zorun::Blob& bytes = blobStreamBenchBytes();
    const Zorun::BlobLayout layout(Zorun::BlobLayout::Float, 4);
    for (auto _ : state) {
        const auto stream = Zorun::BlobStream::make(Zorun::UUId::create(), layout, bytes.size());
        for (std::uint64_t at = 0; at < bytes.size(); at += BlobStreamBenchPiece) {
            stream->write(bytes.data() + at, BlobStreamBenchPiece);
        }
        stream->close();
        benchmark::DoNotOptimize(stream->blobId());
    }
    blobStreamBenchRate(state);
}
BENCHMARK(BM_BlobStreamWrite256MiB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BlobStreamSha1Alone256MiB(benchmark::State& state) {
    const Zorun::Blob& bytes = blobStreamBenchBytes();
    for (auto _ : state) {
        Zorun::sha1_state hash;
        Zorun::sha1_init(hash);
        for (std::uint64_t at = 0; at < bytes.size(); at += BlobStreamBenchPiece) {
            Zorun::sha1_update(hash, bytes.data() + at, BlobStreamBenchPiece);
        }
        std::uint8_t digest[20];
        Zorun::sha1_digest(hash, digest);
        benchmark::DoNotOptimize(digest);
    }
    blobStreamBenchRate(state);
}
BENCHMARK(BM_BlobStreamSha1Alone256MiB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A packed vector<int64> of count elements, read from its binary form.
std::shared_ptr<const Zorun::Value> blobStreamBenchNumbers(std::uint64_t count) {
    static std::map<std::uint64_t, std::shared_ptr<const Zorun::Value>> made;
    auto& vector = made[count];
    if (!vector) {
        const auto codec = Zorun::StreamBinaryCodec::instance();
        const auto encoder = codec->createEncoder();
        encoder->writeUInt64(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            encoder->writeInt64(static_cast<std::int64_t>(i));
        }
        const Zorun::Blob encoded = encoder->endEncoding();
        vector = Zorun::ValueReader::read(Zorun::TypeVector::make(Zorun::TypeInt64::instance()),
                                          codec->createDecoder(encoded), nullptr, true);
    }
    return vector;
}

void BM_CollectBlobIdsVectorInt64(benchmark::State& state) {
    const auto vector = blobStreamBenchNumbers(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::collectBlobIds(vector));
    }
}
BENCHMARK(BM_CollectBlobIdsVectorInt64)->Arg(1'000)->Arg(10'000'000);

}  // namespace
