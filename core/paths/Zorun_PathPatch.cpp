// Patching map keys and set elements through a path, regularising a path, and
// splitting a path at its entry key or element step.

#include "core/paths/Zorun_Path.h"

#include "core/paths/Zorun_PathErrors.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueSet.h"

namespace Zorun {

namespace {
const std::string PathPatchComponent = "Zorun.Path";
}  // namespace

// Regular paths are refused only at this entry point. applyPatch accepts them, because what
// remains of a path inside a key or element is often regular.
void Path::patch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const {
    if (isRegular()) {
        throw PathErrors::isRegular(PathPatchComponent, "patch", *this);
    }
    applyPatch(target, value);
}

void Path::applyPatch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const {
    // Only the first irregular step is handled at each level. The steps behind it are applied to a
    // copy of the key or element through a further applyPatch call, so nested keys and elements
    // are dealt with from the outside in.
    const std::uint64_t position = firstIrregularStep();
    if (position == components_.size()) {
        set(target, value);
    } else if (components_[position]->type() == PathComponentType::Entry) {
        patchEntry(target, value, position);
    } else {
        patchElement(target, value, position);
    }
}

void Path::patchEntry(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value,
                      std::uint64_t position) const {
    const auto& stepKey = components_[position]->value();
    const auto map = ValueMap::cast(toComponent(position)->at(target));
    // The mapped value must be fetched before the discard, as both the new entry and the restored
    // one need it.
    const auto stored = map->at(stepKey);
    // Patching a copy keeps the step's own key unchanged, and the handler below needs it to
    // restore the entry.
    auto key = Value::copy(stepKey);
    map->discard(stepKey);
    try {
        // The step after the Entry step leads into the key; it is not looked at.
        if (position + 2 == components_.size()) {
            // Nothing follows the step into the key, so the value replaces the whole key: with the
            // Entry step at 1 and three steps in all, 1 + 2 equals 3.
            key = value;
        } else {
            fromComponent(position + 2)->applyPatch(key, value);
        }
        map->set(key, stored);
    } catch (...) {
        // Puts the old key back with its value before passing the error on, so a failed patch does
        // not lose the entry.
        map->set(stepKey, stored);
        throw;
    }
}

void Path::patchElement(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value,
                        std::uint64_t position) const {
    const auto set = ValueSet::cast(toComponent(position)->at(target));
    const auto original = set->at(components_[position]->indexValue());
    auto element = Value::copy(original);
    // The element leaves the set before its replacement is added, because its place follows from
    // its value. Patching element 0 of {1, 5, 9} to 7 gives {5, 7, 9}, so the same path then
    // designates 5.
    set->remove(original);
    try {
        if (position + 1 == components_.size()) {
            element = value;
        } else {
            fromComponent(position + 1)->applyPatch(element, value);
        }
        set->add(element);
    } catch (...) {
        set->add(original);
        throw;
    }
}

// Turns Entry into Key and Element into Index, so "['k'].entry[1].name" becomes "['k'].name".
std::shared_ptr<Path> Path::regularized() const {
    auto result = make();
    for (std::uint64_t position = 0; position < components_.size(); ++position) {
        const auto& step = components_[position];
        switch (step->type()) {
        case PathComponentType::Entry:
            result->components_.push_back(PathComponent::make(PathComponentType::Key, step->value()));
            if (position + 1 < components_.size()) {
                const auto& next = components_[position + 1];
                if (next->type() != PathComponentType::Index) {
                    throw PathErrors::expectedAtSubpath(PathPatchComponent, "regularized", *next,
                                                        PathComponentType::Index,
                                                        representationOfPrefix(position + 1));
                }
                // Skips the Index step after the Entry, which has no counterpart once the step is
                // a Key.
                ++position;
            }
            break;
        case PathComponentType::Element:
            result->components_.push_back(PathComponent::make(PathComponentType::Index, step->value()));
            break;
        default:
            // Steps never change after make, so both paths can share this one.
            result->components_.push_back(step);
            break;
        }
    }
    return result;
}

PathElementInfo Path::elementInfo() const {
    if (isRegular()) {
        throw PathErrors::isRegular(PathPatchComponent, "elementInfo", *this);
    }
    // Searches backwards for the last Element step. The test runs before the decrement, so the
    // body sees size - 1 down to 0 and the unsigned counter ends the loop without wrapping into
    // it.
    for (std::uint64_t position = components_.size(); position-- > 0;) {
        if (components_[position]->type() == PathComponentType::Element) {
            return PathElementInfo{slice(0, position), slice(position + 1, components_.size()),
                                   components_[position]->indexValue()};
        }
    }
    throw PathErrors::notElementPath(PathPatchComponent, "elementInfo", representation());
}

PathEntryKeyInfo Path::entryKeyInfo() const {
    if (isRegular()) {
        throw PathErrors::isRegular(PathPatchComponent, "entryKeyInfo", *this);
    }
    // Stops at position 1, since the body looks at the step before.
    for (std::uint64_t position = components_.size(); position-- > 1;) {
        const PathComponent& step = *components_[position];
        // The kind is tested before indexValue, which would throw on a step holding, say, a
        // string.
        if (step.type() == PathComponentType::Index && step.indexValue() == 0 &&
            components_[position - 1]->type() == PathComponentType::Entry) {
            return PathEntryKeyInfo{slice(0, position - 1), slice(position + 1, components_.size()),
                                    components_[position - 1]->value()};
        }
    }
    throw PathErrors::notEntryKeyPath(PathPatchComponent, "entryKeyInfo", representation());
}

}  // namespace Zorun
