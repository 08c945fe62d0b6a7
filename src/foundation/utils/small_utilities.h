// Small value helpers shared across the game: boxes by centre and corners, vector sums, team colours, the
// text ids of the boot screens, assertion helpers and the scroll step that brings a navigated item into view.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo {

/// A box given by a centre and two corners relative to it.
struct CuboidBounds {
    glm::vec3 _center{0.0f};
    glm::vec3 _localMinBounds{0.0f};
    glm::vec3 _localMaxBounds{0.0f};

    glm::vec3 LocalMinBounds() const { return _center + _localMinBounds; }
    glm::vec3 LocalMaxBounds() const { return _center + _localMaxBounds; }

    ORVO_STRUCT(CuboidBounds)
};

namespace Vector3Utils {
inline glm::vec3 Add(glm::vec3 a, glm::vec3 b) {
    return a + b;
}
inline glm::vec3 Sub(glm::vec3 a, glm::vec3 b) {
    return a - b;
}
}  // namespace Vector3Utils

/// The colours of the user's and the opponent's sides (the settings asset "Singleton/TeamColourUtils").
/// Colours are red, green, blue, alpha in 0..1.
class TeamColourUtils : public ScriptableObjectSingleton<TeamColourUtils> {
public:
    glm::vec4 UserTeamPrimaryColor{0.0f};
    glm::vec4 UserTeamSecondaryColor{0.0f};
    glm::vec4 UserTeamTertiaryColor{0.0f};
    glm::vec4 UserTeamUiColor{0.0f};
    glm::vec4 UserArrowDefaultColor = FromBytes(66, 185, 255);
    glm::vec4 UserArrowControlColor = FromBytes(41, 255, 255);
    glm::vec4 UserArrowPassColor = FromBytes(41, 255, 255);
    glm::vec4 OpponentTeamPrimaryColor{0.0f};
    glm::vec4 OpponentTeamSecondaryColor{0.0f};
    glm::vec4 OpponentTeamTertiaryColor{0.0f};
    glm::vec4 OpponentTeamUiColor{0.0f};
    glm::vec4 OpponentArrowDefaultColor = FromBytes(255, 142, 96);
    glm::vec4 OpponentArrowControlColor = FromBytes(255, 142, 96);
    glm::vec4 OpponentArrowPassColor = FromBytes(255, 142, 96);

    /// The loaded settings asset, or the built-in defaults when none is loaded.
    static const TeamColourUtils& Current() {
        static const TeamColourUtils defaults;
        Ref<TeamColourUtils> asset = Instance();
        return asset ? *asset : defaults;
    }

    glm::vec4 GetTeamPrimaryColor(bool isUserTeam) const {
        return isUserTeam ? UserTeamPrimaryColor : OpponentTeamPrimaryColor;
    }
    glm::vec4 GetTeamSecondaryColor(bool isUserTeam) const {
        return isUserTeam ? UserTeamSecondaryColor : OpponentTeamSecondaryColor;
    }
    glm::vec4 GetTeamTertiaryColor(bool isUserTeam) const {
        return isUserTeam ? UserTeamTertiaryColor : OpponentTeamTertiaryColor;
    }
    glm::vec4 GetTeamUiColor(bool isUserTeam) const {
        return isUserTeam ? UserTeamUiColor : OpponentTeamUiColor;
    }
    glm::vec4 GetTeamArrowDefaultColor(bool isUserTeam) const {
        return isUserTeam ? UserArrowDefaultColor : OpponentArrowDefaultColor;
    }
    glm::vec4 GetTeamArrowControlColor(bool isUserTeam) const {
        return isUserTeam ? UserArrowControlColor : OpponentArrowControlColor;
    }
    glm::vec4 GetTeamArrowPassColor(bool isUserTeam) const {
        return isUserTeam ? UserArrowPassColor : OpponentArrowPassColor;
    }

    static glm::vec4 FromBytes(int r, int g, int b, int a = 255) {
        return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                         static_cast<float>(a)) /
               255.0f;
    }

    ORVO_TYPE(TeamColourUtils, ScriptableObjectSingleton<TeamColourUtils>);
};

/// The text ids of the boot and data-consent screens, in the boot table.
namespace BootLocalizationKeys {
inline constexpr std::string_view StatusFindingEnvs = "Boot/FindingEnvs";
inline constexpr std::string_view StatusInitConfigs = "Boot/InitConfigs";
inline constexpr std::string_view StatusLoggingIn = "Boot/LoggingIn";
inline constexpr std::string_view StatusUpdateConfigs = "Boot/UpdateConfigs";
inline constexpr std::string_view StatusFindingUser = "Boot/FindingUser";
inline constexpr std::string_view StatusPlayfabLogin = "Boot/PlayfabLogin";
inline constexpr std::string_view StatusStartingSession = "Boot/StartingSession";
inline constexpr std::string_view StatusPreparingShaders = "Boot/PreparingShaders";
inline constexpr std::string_view StatusAllDone = "Boot/AllDone";
inline constexpr std::string_view StatusBootOffline = "Boot/BootOffline";
inline constexpr std::string_view Version = "Boot/Version";
inline constexpr std::string_view Disclaimer = "BootScreen/LoadingText";
inline constexpr std::string_view PercentageText = "BootScreen/PercentageText";
inline constexpr std::string_view ConsentHeader = "DataConsent/DataConsent_Header";
inline constexpr std::string_view ConsentBody = "DataConsent/DataConsent_Body";
inline constexpr std::string_view ConsentAdvertUse = "DataConsent/DataConsent_AdvertisingPurpose_Desc";
inline constexpr std::string_view ConsentAdvertPersonal = "DataConsent/DataConsent_AdPersonalization_Desc";
inline constexpr std::string_view ConsentAdvertStorage = "DataConsent/DataConsent_AdStorage";
inline constexpr std::string_view ConsentReject = "DataConsent/DataConsent_RejectAll";
inline constexpr std::string_view ConsentAccept = "DataConsent/DataConsent_Accept";
inline constexpr int MessagesCount = 15;
/// "Boot/Message1" ... "Boot/Message15", built once.
const std::vector<std::string>& Messages();
}  // namespace BootLocalizationKeys

/// Assertion helpers that report nothing.
namespace Validator {
template <typename T>
bool AssertIsNotNull(const T& value, std::string_view refName = {}, std::string_view errMsg = {}) {
    if constexpr (std::is_pointer_v<T> || requires { value == nullptr; }) {
        return !(value == nullptr);
    } else {
        return true;  // a plain value is never null
    }
}
template <typename T>
bool AssertIsNotNull(const Ref<T>& value, std::string_view refName = {}, std::string_view errMsg = {}) {
    return value.Get() != nullptr;
}
template <typename Sequence>
bool AssertListNotNullOrEmpty(const Sequence* sequence, std::string_view refName = {},
                              std::string_view errMsg = {}) {
    return sequence != nullptr && !sequence->empty();
}
template <typename Sequence>
bool AssertListNotNullOrEmpty(const Sequence& sequence, std::string_view refName = {},
                              std::string_view errMsg = {}) {
    return !sequence.empty();
}
inline void AssertObjNotNull(const void* sceneObject, std::string_view refName = {},
                             const void* transform = nullptr) {}
/// Parses the text as an ISO 8601 date and time and drops any failure.
void AssertTimeStringInput(std::string_view timeString, std::string_view variableName = {});
}  // namespace Validator

/// Move directions of the navigation: Left 0, Up 1, Right 2, Down 3.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

/// What the scroll step needs of a scroll view, in the viewport's space (y up, the viewport's top at 0).
struct ScrollViewGeometry {
    bool horizontal = false;
    bool vertical = false;
    glm::vec2 normalizedPosition{0.0f};  // (horizontal, vertical)
    glm::vec2 viewportSize{0.0f};
    glm::vec2 contentSize{0.0f};
};

namespace ScrollRectExtensions {
/// The normalised positions that bring `target` (centre and extents relative to the viewport) into view when
/// moving in `direction`; false and the current positions when it is already in view or the view does not
/// scroll that way. The result is not clamped to 0..1.
bool TryGetNormalizedPositionsToNavigatedTarget(const ScrollViewGeometry& view, glm::vec2 targetCenter,
                                                glm::vec2 targetExtents, int direction, glm::vec2 padding,
                                                float& horizontal, float& vertical);
}  // namespace ScrollRectExtensions

}  // namespace orvo
