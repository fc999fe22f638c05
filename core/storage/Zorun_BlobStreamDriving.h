#pragma once

#include "core/blobs/Zorun_BlobStream.h"
#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <memory>

// The blob streams of the storage facades: a driver stream (any driver with
// blobStreamCreate, blobStreamWrite, blobStreamClose and blobStreamDelete) paired with
// a BlobStream that counts the bytes and computes the blob id as they pass. A failed
// append or close deletes the driver's stream and lets the failure go on.
namespace Zorun::BlobStreamDriving {

// Deletes the driver's stream, keeping quiet about a failure to do so: the failure that
// led here is the one the caller must see.
template <typename Driver>
void drop(Driver& driver, const BlobStream& stream) noexcept {
    try {
        driver.blobStreamDelete(stream.streamId());
    } catch (...) {
    }
}

// A driver stream of the layout and size with its BlobStream.
template <typename Driver>
std::shared_ptr<BlobStream> create(Driver& driver, const BlobLayout& blobLayout, std::uint64_t size) {
    return BlobStream::make(driver.blobStreamCreate(blobLayout, size), blobLayout, size);
}

// Writes the bytes at the stream's offset, then feeds them to the stream. Both read one
// copy of the bytes, taken first: the driver may give the embedding's lock up while it
// waits (on a peer, on another connection's lock on the file), during which the
// caller's buffer may change, and the id must still name the bytes stored.
template <typename Driver>
void append(Driver& driver, BlobStream& stream, const std::uint8_t* bytes, std::uint64_t count) {
    const Blob snapshot = count == 0 ? Blob() : Blob(bytes, bytes + count);
    try {
        driver.blobStreamWrite(stream.streamId(), snapshot.data(), count, stream.offset());
        stream.write(snapshot.data(), count);
    } catch (...) {
        // The stream is of no further use; its own refusal to close is beside the point.
        try {
            stream.close();
        } catch (...) {
        }
        drop(driver, stream);
        throw;
    }
}

// Closes the stream (BlobStreamErrors code 2 while bytes are missing) and turns the
// driver's stream into the blob of the content's id, which it returns.
template <typename Driver>
BlobId close(Driver& driver, BlobStream& stream) {
    try {
        stream.close();
        const BlobId blobId = stream.blobId();
        driver.blobStreamClose(stream.streamId(), blobId);
        return blobId;
    } catch (...) {
        drop(driver, stream);
        throw;
    }
}

}  // namespace Zorun::BlobStreamDriving
