// One side's board on the HUD: the player's name, title and avatar, and the score background in the
// side's colour. The name is the player's own text (the opponent's too), so it is shown as written,
// never read as markup. An avatar is looked up by name only (a sprite through the icon, an object in the
// content catalogue); an unknown or failing one shows the default avatar instead of interrupting the match.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo {

class Label;
class LocalizedLabel;
class UIIcon;
class UiImage;

class UIGameplayPlayerDetails : public Behaviour {
public:
    static constexpr const char* _titlesTableReference = "Profile";

    Ref<LocalizedLabel> _nameLocStringEvent;
    Ref<LocalizedLabel> _titleLocStringEvent;
    Ref<UIIcon> _avatarIcon;
    Ref<SceneObject> _avatarPrefabHolder;
    Ref<UiImage> _scoreBackgroundImage;
    /// Shown when a profile's avatar cannot be found or loaded (an icon's sprite, or an object's key).
    std::string _defaultAvatarIcon;
    std::string _defaultAvatarObject;

    /// `noTitle` is the (table, entry) of the text shown without a title.
    void Initialize(const GamePlayerProfileData& playerProfile, const std::pair<std::string, std::string>& noTitle,
                    Color scoreBackgroundColor);

    const std::vector<std::pair<std::string, Ref<SceneObject>>>& AvatarAssets() const { return _avatarAssets; }

protected:
    void OnDestroy() override;

private:
    Task<> LoadAvatarObject(std::string key);

    std::vector<std::pair<std::string, Ref<SceneObject>>> _avatarAssets;

    ORVO_TYPE(UIGameplayPlayerDetails, Behaviour);
};

}  // namespace orvo
