#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Zorun {

// An array kept in shared chunks of 64 values: a copy shares every chunk, so it costs
// one pointer per chunk, and a change copies the one chunk it touches when that chunk
// is shared. A chunk is never changed while two arrays hold it, so copies may be read
// on different threads.
template <typename T>
class ChunkedArray {
public:
    static constexpr std::size_t ChunkSize = 64;

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    // The value at the index, which must be below the size.
    const T& operator[](std::size_t index) const { return (*chunks_[index / ChunkSize])[index % ChunkSize]; }

    void pushBack(T value) {
        if (size_ % ChunkSize == 0) {
            chunks_.push_back(std::make_shared<Chunk>());
            chunks_.back()->reserve(ChunkSize);
        }
        writableChunk(chunks_.size() - 1).push_back(std::move(value));
        ++size_;
    }
    // Replaces the value at the index, which must be below the size.
    void set(std::size_t index, T value) { writableChunk(index / ChunkSize)[index % ChunkSize] = std::move(value); }

private:
    using Chunk = std::vector<T>;

    Chunk& writableChunk(std::size_t chunkIndex) {
        std::shared_ptr<Chunk>& chunk = chunks_[chunkIndex];
        // Held by this array alone: no other array can see the change.
        if (chunk.use_count() != 1) {
            auto copy = std::make_shared<Chunk>();
            copy->reserve(ChunkSize);
            copy->assign(chunk->begin(), chunk->end());
            chunk = std::move(copy);
        }
        return *chunk;
    }

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace Zorun
