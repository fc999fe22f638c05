#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/paths/Zorun_PathComponent.h"
#include "core/paths/Zorun_PathElementInfo.h"
#include "core/paths/Zorun_PathEntryKeyInfo.h"
#include "core/types/Zorun_DefinitionsChecking.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class StreamCodecInstancing;
class StreamReading;
class StreamWriting;
class Type;
class Value;

// A value path: the steps, from the root outwards, that locate a portion of a value
// (the content of an optional, an element, the value of a map key, a field ...). The
// path without steps is the root. A path is regular when it has no Entry and no
// Element step; only regular paths are assigned along. Appending operations change the
// path in place and return it, so that calls chain; copies share the step records.
// Errors carry the component "Zorun.Path" unless said otherwise.
class Path : public std::enable_shared_from_this<Path> {
    struct Token {};

public:
    using Components = std::vector<std::shared_ptr<PathComponent>>;

    // Called by the make operations only.
    explicit Path(Token) noexcept {}
    Path(Token, Components components) noexcept : components_(std::move(components)) {}

    // The root.
    static std::shared_ptr<Path> make();
    // A new path with the same step records.
    std::shared_ptr<Path> copy() const;

    // A new root with one step appended by the appending operation of the same name.
    static std::shared_ptr<Path> fromUnwrap();
    static std::shared_ptr<Path> fromIndex(std::uint64_t index);
    static std::shared_ptr<Path> fromKey(const std::shared_ptr<Value>& key);
    static std::shared_ptr<Path> fromKey(const std::string& key);
    static std::shared_ptr<Path> fromPosition(const UUId& position);
    static std::shared_ptr<Path> fromField(const std::string& name);
    static std::shared_ptr<Path> fromEntry(const std::shared_ptr<Value>& key);
    static std::shared_ptr<Path> fromElement(std::uint64_t index);

    // Append one step and return this path. unwrap holds the void value; index and
    // element a uint64; key and entry a copy of the key (ContainerErrors code 0 with the
    // context "key" or "entry" for a null key); key of a text a string; position a uuid;
    // field the name as a string.
    std::shared_ptr<Path> unwrap();
    std::shared_ptr<Path> index(std::uint64_t index);
    std::shared_ptr<Path> key(const std::shared_ptr<Value>& key);
    std::shared_ptr<Path> key(const std::string& key);
    std::shared_ptr<Path> position(const UUId& position);
    std::shared_ptr<Path> field(const std::string& name);
    std::shared_ptr<Path> entry(const std::shared_ptr<Value>& key);
    std::shared_ptr<Path> element(std::uint64_t index);
    // Appends every step of the other path (taken before appending, so a path appended
    // to itself doubles), sharing the records; returns this path.
    std::shared_ptr<Path> append(const std::shared_ptr<Path>& other);

    // The path without its last step; PathErrors code 0 ("parent") on the root.
    std::shared_ptr<Path> parent() const;
    // A path of the last step alone; the root gives a new root.
    std::shared_ptr<Path> lastComponent() const;
    // The steps from the index to the end; PathErrors code 20 ("fromComponent") when
    // the index is not below the step count.
    std::shared_ptr<Path> fromComponent(std::uint64_t index) const;
    // The first index steps; PathErrors code 20 ("toComponent") when the index is above
    // the step count.
    std::shared_ptr<Path> toComponent(std::uint64_t index) const;
    // A copy of this path, then its parent, and so on down to the root (n + 1 paths).
    std::vector<std::shared_ptr<Path>> ancestors() const;

    bool isRoot() const noexcept { return components_.empty(); }
    const Components& components() const noexcept { return components_; }
    // The value of the last step itself; PathErrors code 0 ("lastComponentValue") on
    // the root.
    const std::shared_ptr<Value>& lastComponentValue() const;
    // No Entry and no Element step.
    bool isRegular() const noexcept;
    // The last Entry step is followed by an Index step holding 0.
    bool isEntryKeyPath() const;
    // At least one Element step.
    bool isElementPath() const noexcept;
    // Whether the steps the two paths both have are pairwise alike, so that either is
    // a prefix of the other (always true against the root).
    bool hasPrefix(const std::shared_ptr<const Path>& other) const;
    // The same number of steps, pairwise alike.
    bool operator==(const Path& other) const;

    // "." for the root, else the texts of the steps concatenated, such as .doc[2]!.name.
    std::string representation() const;
    // The texts of the first count steps (empty for 0); count must not exceed the step
    // count (GeneralErrors assertion otherwise).
    std::string representationOfPrefix(std::uint64_t count) const;

    // The value reached from the target after the first count steps, shared with the
    // target (a step into a set yields a copy of the element). PathErrors code 2 for a
    // step that does not fit, code 1 for a value that cannot be entered, ContainerErrors
    // code 32 for an xarray position without value, and the access errors of the
    // containers, all with the context given (the containers' under their own).
    std::shared_ptr<Value> followPrefix(const std::string& context, const std::shared_ptr<Value>& target,
                                        std::uint64_t count) const;
    // The portion of the target the whole path designates; the target itself for the
    // root. The errors of followPrefix with the context "at".
    std::shared_ptr<Value> at(const std::shared_ptr<Value>& target) const;
    // The type reached from the type along the path, or null when an any or a variant
    // type is met while steps remain. PathErrors codes 2, 1 and 10 ("Vec", "Mat",
    // "Tuple"), and TypeErrors code 41 for an unknown field, with the context given.
    std::shared_ptr<Type> checkType(const std::string& context, const std::shared_ptr<Type>& type) const;
    // The type a value assigned at the end of the path in the target must have.
    // PathErrors code 0 on the root, codes 2, 1 and 10 ("Tuple") and the errors of
    // followPrefix, all with the context "type".
    std::shared_ptr<Type> type(const std::shared_ptr<Value>& target) const;
    // Assigns the value at the end of the path in the target, through the container's
    // own assignment. PathErrors code 0 on the root, code 20 for a path that is not
    // regular, the errors of followPrefix, code 2 for a last step that does not fit,
    // code 1 for a parent that is a set or cannot be entered, then the container's
    // errors; context "set". Nothing changes before the assignment itself.
    void set(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const;
    // Whether at would succeed for the value (false at any set); raises nothing for a
    // step that does not fit.
    bool isApplicable(const std::shared_ptr<Value>& value) const;

    // Changes a map key or a set element (or a portion inside one) that the path
    // reaches through an Entry step followed by Index 0, or an Element step: the entry
    // or element is taken out, rebuilt and put back. PathErrors code 21 ("patch") for a
    // regular path; the errors of the steps pass through, and the entry or element of
    // the failing level is back in place.
    void patch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const;
    // The recursive worker of patch, without its regularity check.
    void applyPatch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const;
    // A new regular path: Entry k (and the Index step after it) becomes Key k, Element
    // i becomes Index i, other records are shared. PathErrors code 2 ("regularized")
    // when an Entry step is followed by a step that is not an Index step.
    std::shared_ptr<Path> regularized() const;
    // The path split at its last Element step. PathErrors code 21 for a regular path,
    // code 20 when there is no Element step; context "elementInfo".
    PathElementInfo elementInfo() const;
    // The path split at its last Entry step followed by Index 0. PathErrors code 21 for
    // a regular path, code 20 when there is none; context "entryKeyInfo".
    PathEntryKeyInfo entryKeyInfo() const;

    // Writes the path as one vector<any> value (the kind code as a uint8, then the
    // step's value, per step); the stream's errors pass through.
    void write(const std::shared_ptr<StreamWriting>& stream) const;
    // Reads a path written by write; the registry resolves the definition types of keys.
    // The errors of the value reader, of the unwrap of an empty any (ContainerErrors
    // code 10), of the casts of the step values (TypeErrors code 110, "cast") and of an
    // odd element count (ContainerErrors code -2, "at") pass through. A pair whose kind
    // code is above 6 is skipped.
    static std::shared_ptr<Path> read(const std::shared_ptr<StreamReading>& stream,
                                      const std::shared_ptr<const DefinitionsChecking>& definitions);
    // The bytes of write through a fresh encoder of the codec.
    Blob encode(const std::shared_ptr<StreamCodecInstancing>& codec) const;
    // The path read from the start of the blob with a decoder of the codec.
    static std::shared_ptr<Path> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                        const std::shared_ptr<const DefinitionsChecking>& definitions);

private:
    // Appends a new step record and returns this path.
    std::shared_ptr<Path> appendComponent(PathComponentType type, const std::shared_ptr<Value>& value);
    // A new path of the steps [begin, end).
    std::shared_ptr<Path> slice(std::uint64_t begin, std::uint64_t end) const;
    // Whether the first count steps of both paths (count within both) are alike.
    bool stepsAlike(const Path& other, std::uint64_t count) const;
    // The position of the first Entry or Element step; the size when there is none.
    std::uint64_t firstIrregularStep() const noexcept;
    void patchEntry(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value,
                    std::uint64_t position) const;
    void patchElement(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value,
                      std::uint64_t position) const;

    Components components_;
};

}  // namespace Zorun
