/*
 * Ties the fields of two types to the names they are registered under, builds the boot message ids
 * and works out the scroll step of a navigation move. The scroll step handles one axis per call:
 * it measures how far the padded target sticks out of the viewport and turns that into a share of
 * the scrollable range. These parts share no state, and only the list of ids is kept between
 * calls.
 */
#include "foundation/utils/small_utilities.h"

#include "foundation/serialization/date_time.h"

namespace orvo {

ORVO_REGISTER(CuboidBounds) {
    type.Field("_center", &CuboidBounds::_center);
    type.Field("_localMinBounds", &CuboidBounds::_localMinBounds);
    type.Field("_localMaxBounds", &CuboidBounds::_localMaxBounds);
}

ORVO_REGISTER(TeamColourUtils) {
    type.Field("UserTeamPrimaryColor", &TeamColourUtils::UserTeamPrimaryColor);
    type.Field("UserTeamSecondaryColor", &TeamColourUtils::UserTeamSecondaryColor);
    type.Field("UserTeamTertiaryColor", &TeamColourUtils::UserTeamTertiaryColor);
    type.Field("UserTeamUiColor", &TeamColourUtils::UserTeamUiColor);
    type.Field("UserArrowDefaultColor", &TeamColourUtils::UserArrowDefaultColor);
    type.Field("UserArrowControlColor", &TeamColourUtils::UserArrowControlColor);
    type.Field("UserArrowPassColor", &TeamColourUtils::UserArrowPassColor);
    type.Field("OpponentTeamPrimaryColor", &TeamColourUtils::OpponentTeamPrimaryColor);
    type.Field("OpponentTeamSecondaryColor", &TeamColourUtils::OpponentTeamSecondaryColor);
    type.Field("OpponentTeamTertiaryColor", &TeamColourUtils::OpponentTeamTertiaryColor);
    type.Field("OpponentTeamUiColor", &TeamColourUtils::OpponentTeamUiColor);
    type.Field("OpponentArrowDefaultColor", &TeamColourUtils::OpponentArrowDefaultColor);
    type.Field("OpponentArrowControlColor", &TeamColourUtils::OpponentArrowControlColor);
    type.Field("OpponentArrowPassColor", &TeamColourUtils::OpponentArrowPassColor);
}

const std::vector<std::string>& BootLocalizationKeys::Messages() {
    // Filled by the lambda on the first call and kept afterwards, so the returned reference stays
    // valid.
    static const std::vector<std::string> messages = [] {
        std::vector<std::string> ids;
        for (int i = 1; i <= MessagesCount; ++i) {
            ids.push_back(fmt::format("Boot/Message{}", i));
        }
        return ids;
    }();
    return messages;
}

void Validator::AssertTimeStringInput(std::string_view timeString, std::string_view variableName) {
    (void)DateTime::ParseIso8601(timeString);
}

bool ScrollRectExtensions::TryGetNormalizedPositionsToNavigatedTarget(const ScrollViewGeometry& view,
                                                                      glm::vec2 c, glm::vec2 x, int direction,
                                                                      glm::vec2 padding, float& horizontal,
                                                                      float& vertical) {
    // Written before any check, so a false return still hands back the current position; success
    // then changes only the axis of the move.
    horizontal = view.normalizedPosition.x;
    vertical = view.normalizedPosition.y;
    const auto move = static_cast<MoveDirection>(direction);
    if (direction < 0 || direction > 3) {
        return false;
    }
    // Left and Right only pick the axis; the side that sticks out decides the shift. The left edge
    // is tested first, so it wins when both sides stick out.
    if (move == MoveDirection::Left || move == MoveDirection::Right) {
        if (!view.horizontal) {
            return false;
        }
        float shift = 0.0f;
        const float left = c.x - x.x - padding.x;
        if (left < 0.0f) {
            shift = left;
        } else {
            const float right = c.x + x.x + padding.x;
            if (right > view.viewportSize.x) {
                shift = right - view.viewportSize.x;
            } else {
                return false;
            }
        }
        const float range = view.contentSize.x - view.viewportSize.x;
        if (range <= 0.0f) {
            return false;  // the content fits: there is nothing to scroll
        }
        // With content 1000 and viewport 400 wide, a right edge at 460 gives shift 60 over range
        // 600, which adds 0.1.
        horizontal = view.normalizedPosition.x + shift / range;
        return true;
    }
    if (!view.vertical) {
        return false;
    }
    float shift = 0.0f;
    const float top = c.y + x.y + padding.y;
    if (top > 0.0f) {
        shift = top;
    } else {
        // The viewport spans -height to 0 here, so a target below it gives a negative shift and
        // lowers the position.
        const float bottom = c.y - x.y - padding.y;
        if (bottom < -view.viewportSize.y) {
            shift = bottom + view.viewportSize.y;
        } else {
            return false;
        }
    }
    const float range = view.contentSize.y - view.viewportSize.y;
    if (range <= 0.0f) {
        return false;
    }
    vertical = view.normalizedPosition.y + shift / range;
    return true;
}

}  // namespace orvo
