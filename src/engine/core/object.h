// The base of everything a scene owns. Objects live in shared_ptr; everything else holds a Ref.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/cancellation.h"

namespace orvo {

class TypeInfo;
template <typename T>
class TypeBuilder;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    using Super = void;
    static const TypeInfo& StaticType();
    static void OrvoDescribe(TypeBuilder<Object>& type);
    /// The registered type of the most derived class (see ORVO_TYPE).
    virtual const TypeInfo& GetType() const;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Unique in the process, never reused.
    std::uint64_t GetInstanceId() const { return _instanceId; }

    /// True once destruction has taken effect; every Ref to the object then reads as null.
    bool IsDestroyed() const { return _destroyed; }

    /// Cancelled when the object is destroyed.
    CancellationToken GetDestroyCancellationToken() const { return _destroySource.Token(); }

    /// For the owner (scene, pool, runner) when destruction takes effect. Idempotent.
    void MarkDestroyed();

    /// What a member coroutine holds while it runs: this object, and whatever it cannot be used without
    /// (a component's scene object). Null for an object no shared_ptr owns.
    virtual std::shared_ptr<const Object> KeepAlive() const { return weak_from_this().lock(); }

private:
    std::string _name;
    std::uint64_t _instanceId;
    bool _destroyed = false;
    CancellationSource _destroySource;
};

}  // namespace orvo
