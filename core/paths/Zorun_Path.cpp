/*
 * Builds, cuts and compares paths held as a vector of shared step records. The static from
 * functions start at a new root and call the appending method of the same name; single steps are
 * added by appendComponent, which changes the path in place and returns it. The cutting methods
 * work the other way: they check their bounds, then let slice make a new path over the same
 * records. Comparisons go through stepsAlike, and the regularity queries scan for Entry and
 * Element steps.
 */
#include "core/paths/Zorun_Path.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/paths/Zorun_PathErrors.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVoid.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string PathComponentName = "Zorun.Path";

// The one place that decides which kinds of step make a path irregular; isRegular and
// firstIrregularStep both rest on it.
bool isIrregularPathStep(const PathComponent& component) noexcept {
    return component.type() == PathComponentType::Entry || component.type() == PathComponentType::Element;
}
}  // namespace

std::shared_ptr<Path> Path::make() {
    // make_shared needs a public constructor, and the private Token marks it as internal. Shared
    // ownership from the start is what lets the appending methods call shared_from_this.
    return std::make_shared<Path>(Token{});
}

std::shared_ptr<Path> Path::copy() const {
    // The vector is copied but not the records, so appending to the copy leaves this path as it
    // was.
    return std::make_shared<Path>(Token{}, components_);
}

std::shared_ptr<Path> Path::fromUnwrap() {
    return make()->unwrap();
}

std::shared_ptr<Path> Path::fromIndex(std::uint64_t index) {
    return make()->index(index);
}

std::shared_ptr<Path> Path::fromKey(const std::shared_ptr<Value>& key) {
    return make()->key(key);
}

std::shared_ptr<Path> Path::fromKey(const std::string& key) {
    return make()->key(key);
}

std::shared_ptr<Path> Path::fromPosition(const UUId& position) {
    return make()->position(position);
}

std::shared_ptr<Path> Path::fromField(const std::string& name) {
    return make()->field(name);
}

std::shared_ptr<Path> Path::fromEntry(const std::shared_ptr<Value>& key) {
    return make()->entry(key);
}

std::shared_ptr<Path> Path::fromElement(std::uint64_t index) {
    return make()->element(index);
}

std::shared_ptr<Path> Path::appendComponent(PathComponentType type, const std::shared_ptr<Value>& value) {
    components_.push_back(PathComponent::make(type, value));
    return shared_from_this();
}

std::shared_ptr<Path> Path::unwrap() {
    // An unwrap step has no index, key or name, so the void value fills that slot.
    return appendComponent(PathComponentType::Unwrap, ValueVoid::make());
}

std::shared_ptr<Path> Path::index(std::uint64_t index) {
    return appendComponent(PathComponentType::Index, ValueUInt64::make(index));
}

std::shared_ptr<Path> Path::key(const std::shared_ptr<Value>& key) {
    // Checked before anything is appended, so a null key leaves the path unchanged.
    if (!key) {
        throw ContainerErrors::unexpectedNullValue(PathComponentName, "key");
    }
    return appendComponent(PathComponentType::Key, key);
}

std::shared_ptr<Path> Path::key(const std::string& key) {
    return appendComponent(PathComponentType::Key, ValueString::make(key));
}

std::shared_ptr<Path> Path::position(const UUId& position) {
    return appendComponent(PathComponentType::Position, ValueUUId::make(position));
}

std::shared_ptr<Path> Path::field(const std::string& name) {
    return appendComponent(PathComponentType::Field, ValueString::make(name));
}

std::shared_ptr<Path> Path::entry(const std::shared_ptr<Value>& key) {
    if (!key) {
        throw ContainerErrors::unexpectedNullValue(PathComponentName, "entry");
    }
    return appendComponent(PathComponentType::Entry, key);
}

std::shared_ptr<Path> Path::element(std::uint64_t index) {
    return appendComponent(PathComponentType::Element, ValueUInt64::make(index));
}

std::shared_ptr<Path> Path::append(const std::shared_ptr<Path>& other) {
    // The copy is needed when other is this path: inserting a vector's own range into itself is
    // not allowed, as growth would invalidate the iterators. A path of 2 steps appended to itself
    // ends with 4.
    const Components taken = other->components_;
    components_.insert(components_.end(), taken.begin(), taken.end());
    return shared_from_this();
}

// Requires begin <= end <= step count and does not check it; each caller makes sure of it first.
std::shared_ptr<Path> Path::slice(std::uint64_t begin, std::uint64_t end) const {
    return std::make_shared<Path>(Token{}, Components(components_.begin() + static_cast<std::ptrdiff_t>(begin),
                                                      components_.begin() + static_cast<std::ptrdiff_t>(end)));
}

std::shared_ptr<Path> Path::parent() const {
    // On an empty path the size minus 1 below would wrap around to a huge unsigned number.
    if (isRoot()) {
        throw PathErrors::unexpectedRootPath(PathComponentName, "parent");
    }
    return slice(0, components_.size() - 1);
}

std::shared_ptr<Path> Path::lastComponent() const {
    return isRoot() ? make() : slice(components_.size() - 1, components_.size());
}

std::shared_ptr<Path> Path::fromComponent(std::uint64_t index) const {
    // The index equal to the step count is refused here but accepted by toComponent. With 3 steps,
    // fromComponent(2) gives the last step and fromComponent(3) throws, while toComponent(3) gives
    // the whole path and toComponent(0) the root.
    if (index >= components_.size()) {
        throw PathErrors::invalidIndex(PathComponentName, "fromComponent", index);
    }
    return slice(index, components_.size());
}

std::shared_ptr<Path> Path::toComponent(std::uint64_t index) const {
    if (index > components_.size()) {
        throw PathErrors::invalidIndex(PathComponentName, "toComponent", index);
    }
    return slice(0, index);
}

std::vector<std::shared_ptr<Path>> Path::ancestors() const {
    std::vector<std::shared_ptr<Path>> paths;
    paths.reserve(components_.size() + 1);
    // The test compares before it decrements, so an unsigned counter can reach 0 inside the body.
    // With 2 steps it starts at 3 and the body sees 2, 1 and 0, giving 3 paths with the root last.
    for (std::uint64_t count = components_.size() + 1; count-- > 0;) {
        paths.push_back(slice(0, count));
    }
    return paths;
}

const std::shared_ptr<Value>& Path::lastComponentValue() const {
    if (isRoot()) {
        throw PathErrors::unexpectedRootPath(PathComponentName, "lastComponentValue");
    }
    return components_.back()->value();
}

bool Path::isRegular() const noexcept {
    return firstIrregularStep() == components_.size();
}

std::uint64_t Path::firstIrregularStep() const noexcept {
    for (std::uint64_t position = 0; position < components_.size(); ++position) {
        if (isIrregularPathStep(*components_[position])) {
            return position;
        }
    }
    return components_.size();
}

// Searches from the end, and the last Entry step alone decides. Entry, Index 0, Field gives true;
// Entry, Index 0, Entry, Index 1 gives false, although its first pair would match.
bool Path::isEntryKeyPath() const {
    for (std::uint64_t position = components_.size(); position-- > 0;) {
        if (components_[position]->type() == PathComponentType::Entry) {
            // An Entry step at the very end has no following step, and reading one would run past
            // the vector.
            if (position + 1 == components_.size()) {
                return false;
            }
            const PathComponent& next = *components_[position + 1];
            // The type is tested first so that indexValue is called on Index steps only.
            return next.type() == PathComponentType::Index && next.indexValue() == 0;
        }
    }
    return false;
}

bool Path::isElementPath() const noexcept {
    for (const auto& component : components_) {
        if (component->type() == PathComponentType::Element) {
            return true;
        }
    }
    return false;
}

bool Path::hasPrefix(const std::shared_ptr<const Path>& other) const {
    // Comparing only the shorter length makes the test symmetric: .a against .a.b is true both
    // ways. Against the root the count is 0 and no step can differ.
    return stepsAlike(*other, std::min(components_.size(), other->components_.size()));
}

bool Path::operator==(const Path& other) const {
    // The size test must come first, because stepsAlike relies on both paths having that many
    // steps.
    return components_.size() == other.components_.size() && stepsAlike(other, components_.size());
}

// Compares with isAlike, not by pointer, so steps that were built separately can match. The caller
// keeps count within both paths.
bool Path::stepsAlike(const Path& other, std::uint64_t count) const {
    for (std::uint64_t position = 0; position < count; ++position) {
        if (!components_[position]->isAlike(*other.components_[position])) {
            return false;
        }
    }
    return true;
}

std::string Path::representation() const {
    // The dot is added only here; representationOfPrefix(0) stays empty.
    return isRoot() ? std::string(".") : representationOfPrefix(components_.size());
}

std::string Path::representationOfPrefix(std::uint64_t count) const {
    ZORUN_ASSERT(PathComponentName, count <= components_.size());
    std::string text;
    for (std::uint64_t position = 0; position < count; ++position) {
        text += components_[position]->text();
    }
    return text;
}

}  // namespace Zorun
