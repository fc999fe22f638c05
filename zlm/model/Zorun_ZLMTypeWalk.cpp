/*
 * Drains a stack of type addresses in a loop: an expression popped from it goes to the visitor
 * when it is a type reference, and otherwise pushes its inner expressions. The visitor receives
 * the walk itself and can push more. A type that matches no branch of run is dropped silently, so
 * a new kind of composite needs its own branch there.
 */
#include "zlm/model/Zorun_ZLMTypeWalk.h"

#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

namespace Zorun {

void ZLMTypeWalk::schedule(const std::shared_ptr<ZLMType>& type) {
    if (type != nullptr) {
        pending_.push_back(type.get());
    }
}

void ZLMTypeWalk::run(const Visitor& visitor) {
    while (!pending_.empty()) {
        const ZLMType* const type = pending_.back();
        // Popped before the visitor runs, so what the visitor schedules lands above the remaining
        // entries and is walked before them.
        pending_.pop_back();
        if (const auto* reference = dynamic_cast<const ZLMTypeReference*>(type)) {
            visitor(*reference, *this);
        } else if (const auto* tuple = dynamic_cast<const ZLMTypeTuple*>(type)) {
            schedule(tuple->types);
        } else if (const auto* variant = dynamic_cast<const ZLMTypeVariant*>(type)) {
            schedule(variant->types);
        } else if (const auto* optional = dynamic_cast<const ZLMTypeOptional*>(type)) {
            schedule(optional->element_type);
        } else if (const auto* vector = dynamic_cast<const ZLMTypeVector*>(type)) {
            schedule(vector->element_type);
        } else if (const auto* set = dynamic_cast<const ZLMTypeSet*>(type)) {
            schedule(set->element_type);
        } else if (const auto* xarray = dynamic_cast<const ZLMTypeXArray*>(type)) {
            schedule(xarray->element_type);
        } else if (const auto* map = dynamic_cast<const ZLMTypeMap*>(type)) {
            // Element first, key second: the last one pushed is popped first, so in map<K, E> the
            // walk meets K before E.
            schedule(map->element_type);
            schedule(map->key_type);
        } else if (const auto* key = dynamic_cast<const ZLMTypeKey*>(type); key != nullptr && throughKeys_) {
            schedule(key->element_type);
        }
    }
}

}  // namespace Zorun
