/*
 * Builds the references that keep a component and its scene object alive together, and raises the
 * error for a component that has no scene object.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"

namespace orvo {

void Component::ThrowWithoutObject() const {
    throw NullReferenceError("The " + GetType().Name() + " component is on no scene object.");
}

std::shared_ptr<const Object> Component::KeepAlive() const {
    std::shared_ptr<const Object> self = weak_from_this().lock();
    std::shared_ptr<const Object> owner = _owner != nullptr ? _owner->weak_from_this().lock() : nullptr;
    if (!self || !owner) {
        return self;
    }
    using Both = std::pair<std::shared_ptr<const Object>, std::shared_ptr<const Object>>;
    // One returned pointer must hold two objects, so it shares ownership of the pair while
    // pointing at the component.
    auto both = std::make_shared<Both>(self, owner);
    return std::shared_ptr<const Object>(both, self.get());
}

Component::Held Component::Hold() const {
    return {weak_from_this().lock(), _owner != nullptr ? _owner->weak_from_this().lock() : nullptr};
}

ORVO_REGISTER(Component) {}

}  // namespace orvo
