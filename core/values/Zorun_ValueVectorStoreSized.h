#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <cstdint>
#include <memory>

namespace Zorun {

class StreamCodecInstancing;
class StreamReading;
class StreamWriting;

// The packed store: every element of a vector of a fixed-size element type kept in
// its encoding by one codec, back to back in one byte block (element i at bytes
// i × elementSize up to (i + 1) × elementSize). Elements are encoded with
// ValueEncoder when written and decoded with ValueReader (pack-sized, no registry:
// sized types hold no key and no any) when read, the decoder reading the block in place.
class ValueVectorStoreSized final : public ValueVectorStoring {
    struct Token {};

public:
    // Called by make and copy only.
    ValueVectorStoreSized(Token, std::shared_ptr<TypeVector> typeVector,
                          std::shared_ptr<StreamCodecInstancing> streamCodecInstancing, std::uint64_t elementSize,
                          Blob blob) noexcept;

    // A new empty store (both pointers taken over) whose element size is
    // TypeSizer::sizeOf of the element type with a sizer of the codec; that error
    // (TypeErrors code 60) for a type without a fixed size. A store whose element size
    // is 0 must not be used (its counts divide by the size): the vector value then
    // keeps a generic store.
    static std::shared_ptr<ValueVectorStoreSized> make(std::shared_ptr<TypeVector> typeVector,
                                                       std::shared_ptr<StreamCodecInstancing> streamCodecInstancing);

    // The codec of the encodings (one process-wide object per codec).
    const std::shared_ptr<StreamCodecInstancing>& streamCodecInstancing() const noexcept {
        return streamCodecInstancing_;
    }
    // The bytes of one encoded element, at least 1.
    std::uint64_t elementSize() const noexcept { return elementSize_; }
    // The encoded elements. The value reader fills the block in place: it sizes it to
    // count × elementSize (a multiple of elementSize, always) and reads the bytes into it.
    const Blob& blob() const noexcept { return blob_; }
    Blob& blob() noexcept { return blob_; }

    // Replaces the elements by count elements read from the stream as one block of
    // count × elementSize bytes (the value reader's packed path). The byte count is
    // checked before anything grows: one that overflows, or exceeds what a decoder has
    // left, throws StreamErrors code 2 "Prematurely reached the end of the stream
    // [readElements]." (component "Zorun.ValueVectorStoreSized"); other readers are
    // read piece by piece, so a count they cannot deliver ends in their own error
    // without a block of the claimed size. The stream's errors pass through.
    void readElements(StreamReading& stream, std::uint64_t count);
    // Writes every element in one block when the stream writes the store's own format,
    // that format lays elements out byte for byte ("StreamBinary", "StreamRaw") and every
    // stored element is the encoding its value is written with again (a bool byte other
    // than 00 or 01, a NaN other than the quiet one or an enumeration index past the
    // cases is not; a tuple or structure holding a bool, float, double or enumeration
    // never counts as such): the bytes are those of writing the elements one by one.
    // Returns false, having written nothing, otherwise. The stream's errors pass through.
    bool writeElements(StreamWriting& stream) const;
    // Writes every element, without a value made per element, when the element type is
    // bool, a number or an id: a token-binary block into a token-binary stream as it
    // stands when every element holds the token of its type and the encoding its value is
    // written with again; otherwise each element is read from the block by one decoder of
    // the store's codec, back to back, and written by the stream's write of its kind. The
    // bytes and the errors are those of writing, front to back, the values that at hands
    // out (every NaN written as the quiet NaN that each NaN value holds). Returns false,
    // having written nothing, for other element types. The errors of the decoder and the
    // stream pass through, and what was written before stays written.
    bool writeEachElement(StreamWriting& stream) const;

    std::shared_ptr<ValueVectorStoring> copy() const override;
    void set(std::uint64_t index, std::shared_ptr<Value> value) override;
    std::shared_ptr<Value> at(std::uint64_t index) const override;
    const std::vector<std::shared_ptr<Value>>* sharedElements() const noexcept override { return nullptr; }
    const ValueNumberRuns* numberRuns() const noexcept override { return nullptr; }
    void append(std::shared_ptr<Value> value) override;
    void insert(std::uint64_t index, std::shared_ptr<Value> value) override;
    void extend(const ValueVectorStoring& other) override;
    std::shared_ptr<Value> pop(std::uint64_t index) override;
    void clear() override;
    // Truncates, or grows with the encoding of the element type's default value. A
    // size whose bytes a Blob cannot hold throws std::length_error, as reserve does
    // for such a count (never a wrapped, shorter block).
    void resize(std::uint64_t size) override;
    // The first element whose encoding equals the value's (so 0.0 and -0.0 differ).
    std::optional<std::uint64_t> index(const std::shared_ptr<Value>& value) const override;
    bool empty() const override;
    std::uint64_t size() const override;
    void reserve(std::uint64_t count) override;
    std::uint64_t capacity() const override;
    void shrinkToFit() override;
    void exchange(std::uint64_t index1, std::uint64_t index2) override;

private:
    // The value's encoding by the store's codec, which must take exactly elementSize
    // bytes (a failed assertion otherwise, so that the block never loses its layout).
    Blob encodeElement(const std::shared_ptr<Value>& value) const;

    const std::shared_ptr<TypeVector> typeVector_;
    const std::shared_ptr<StreamCodecInstancing> streamCodecInstancing_;
    const std::uint64_t elementSize_;
    Blob blob_;
};

}  // namespace Zorun
