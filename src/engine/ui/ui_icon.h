// An image that shows a sprite addressed by name. It holds one use of the sprite it shows and gives it back
// when it shows another and when it is destroyed; a newer request cancels a load still in flight, and a
// placeholder ("Icon_Loading") can show meanwhile. Names are looked up through the sprite source only.
#pragma once
#include <optional>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ISpriteSource;
class Transform;
class UiImage;

class UIIcon : public Behaviour {
public:
    static constexpr const char* _iconLoadingAssetName = "Icon_Loading";

    Ref<UiImage> _imageIcon;  // the image on this object when not set
    /// Where sprites come from; ISpriteSource::Main() when none is set.
    ISpriteSource* source = nullptr;

    /// Starts SetIconTask without waiting; a failure is logged as "Failed to load asset name into UIIcon
    /// with exception: " and its message.
    void SetIconAndForget(std::string assetName, bool isShowLoadIcon = false);
    /// Completes when the sprite shows, when the request changes nothing (that name already shows), or
    /// quietly when a newer request or the icon's destruction cancels it. Fails when the sprite cannot load;
    /// the image then keeps what it showed.
    Task<> SetIconTask(std::string assetName, bool isShowLoadIcon = false);
    void SetIconColor(Color color);
    UiImage* Image() const;
    Transform* ImageIconTransform() const;

    /// The name whose use the icon holds (the sprite it shows); empty when none.
    const std::string& AssetName() const { return _assetName; }
    bool IsLoading() const { return _cts.has_value(); }

protected:
    void OnDestroy() override;

private:
    ISpriteSource& Source() const;

    std::optional<CancellationSource> _cts;  // the load in flight
    std::string _assetName;

    ORVO_TYPE(UIIcon, Behaviour);
};

}  // namespace orvo
