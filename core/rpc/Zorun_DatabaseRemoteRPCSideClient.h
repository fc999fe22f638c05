#pragma once

#include "core/database/Zorun_Databasing.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_RPCConnection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class StreamCodecInstancing;

// The client end of "RemoteDatabasing": a database driver over a server that offers
// several named databases. Selecting one fetches and keeps its definitions and codec;
// the two definition queries answer from that copy, and documents are checked,
// encoded and decoded here, so the server only stores document bytes. Every other
// operation but close and isClosed is one request and one reply. A server-side failure
// arrives as the server's own Zorun::Error. Several threads may share it: an operation
// that makes more than one exchange or reads the kept copy holds the connection's lock
// for its whole run.
class DatabaseRemoteRPCSideClient : public Databasing {
public:
    // Builds a protocol and a connection over the socket; sends nothing and selects
    // no database.
    static std::shared_ptr<DatabaseRemoteRPCSideClient> make(std::shared_ptr<Socket> socket);

    explicit DatabaseRemoteRPCSideClient(std::shared_ptr<Socket> socket);

    // Selects the named database of the server, then fetches and keeps its definitions
    // and its codec (three exchanges). A step that fails keeps what the steps before it
    // did; a refused name changes nothing.
    void setDatabase(const std::string& database);
    // The names of the databases that the server offers, in the server's order.
    std::vector<std::string> databases();

    CallLock& callLock() noexcept override { return connection_->callLock(); }
    void close() override;
    bool isClosed() override;

    void beginTransaction(std::int32_t mode) override;
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    std::int64_t dataVersion() override;
    std::filesystem::path path() override;
    // Asked of the server on every call.
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    // The definitions kept at the last selection, shared; DatabaseRemoteErrors code 0
    // when none is selected.
    std::shared_ptr<Definitions> definitions() override;
    // Extends the server's definitions; the kept copy stays as it was.
    DefinitionsExtendInfo extendDefinitions(const std::shared_ptr<Definitions>& definitions) override;
    // The hexdigest of the kept definitions, computed on every call.
    std::string definitionsHexDigest() override;

    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    // Fills the buffer when the reply holds exactly size bytes; otherwise throws
    // SQLiteErrors code 40 and leaves the buffer as it was.
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;
    // The id computed here from the layout and the bytes; the server's is not consulted.
    BlobId createBlob(const BlobLayout& blobLayout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                         std::uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) override;
    void writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                   std::uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    // Fills the buffer when the reply holds exactly size bytes; otherwise throws
    // SQLiteBlobErrors code 10 and leaves the buffer as it was.
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                  std::uint64_t offset) override;
    bool delBlob(const BlobId& blobId) override;

    // The keys the server lists, made here as keys of the attachment's key type; an
    // attachment the kept definitions lack fails before sending.
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) override;
    // The document operations check the key (and the value) against the kept
    // definitions before sending anything.
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) override;
    // Decodes the stored bytes here with the kept codec and definitions.
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) override;
    // Asks the server for each blob the value references (ascending ids) and refuses
    // the first one missing (DatabaseErrors code 11), then sends the encoded value.
    bool set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value) override;
    bool del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) override;

private:
    // The exchange of one request.
    std::shared_ptr<RPCPacket> call(const RPCPacket& request);
    // The kept definitions, or DatabaseRemoteErrors code 0 naming the function.
    const std::shared_ptr<Definitions>& currentDefinitions(const std::string& function) const;
    // The checks of a document operation, in order: null key (or value), attachment
    // registered, key type, value type, valid instance id.
    void checkDocument(const std::string& operation, const std::shared_ptr<Attachment>& attachment,
                       const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>* value) const;

    std::shared_ptr<RPCConnection> connection_;
    std::shared_ptr<Definitions> currentDefinitions_;
    std::shared_ptr<StreamCodecInstancing> currentCodec_;
};

}  // namespace Zorun
