/*
 * Carries out the profile commands: renaming the player, choosing the active avatar, banner or
 * title, and marking those as seen. The three kinds share the same list type, so their commands
 * hand their own list and field to Select or MarkSeen. Both helpers go through Owned, which makes
 * being unlocked the condition for either change.
 */
#include <algorithm>

#include "metagame/model/commands/commands.h"
#include "metagame/model/rules/name_rules.h"

namespace orvo {
namespace {

// A locked entry gives null just like a missing one. The pointer refers into the list and lasts
// until the list is changed.
ProfileItemData* Owned(std::vector<ProfileItemData>& list, const std::string& id) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Id == id && e.IsUnlocked; });
    return it != list.end() ? &*it : nullptr;
}

// The active reference is the profile's own field, written after the check has passed.
void Select(std::vector<ProfileItemData>& list, std::string& active, const std::string& id,
            const std::string& kind) {
    if (Owned(list, id) == nullptr) {
        throw ModelCommandError("Attempting to set locked " + kind + " " + id + " as the player's " + kind +
                                "!");
    }
    active = id;
}

// Ids before a refused one are already marked when this throws; the command's working copy is then
// discarded. Repeated ids do no harm.
void MarkSeen(std::vector<ProfileItemData>& list, const std::vector<std::string>& ids,
              const std::string& kind) {
    for (const std::string& id : ids) {
        ProfileItemData* entry = Owned(list, id);
        if (entry == nullptr) {
            throw ModelCommandError("Trying to set a locked player " + kind + " " + id + " as seen.");
        }
        entry->IsSeen = true;
    }
}

}  // namespace

void Cmd_SetPlayerName::Execute(CommandContext& context) const {
    NameRules::Check(context, NewUserName);
    std::string& name = context.Data().ProfileData.UserName;
    // Copied before the assignment, since name refers to the stored field and the event needs the
    // old value.
    const std::string old = name;
    name = NewUserName;
    context.Send("UserNameChange", {{"OldName", old}, {"NewName", NewUserName}});
}

void Cmd_SelectPlayerAvatar::Execute(CommandContext& context) const {
    auto& avatars = context.Data().ProfileData.AvatarData;
    Select(avatars.AvatarDataList, avatars.ActiveAvatar, Id, "avatar");
}
void Cmd_SelectPlayerBanner::Execute(CommandContext& context) const {
    auto& banners = context.Data().ProfileData.BannerData;
    Select(banners.BannerDataList, banners.ActiveBanner, Id, "banner");
}
void Cmd_SelectPlayerTitle::Execute(CommandContext& context) const {
    auto& titles = context.Data().ProfileData.TitleData;
    Select(titles.TitleDataList, titles.ActiveTitle, Id, "title");
}

void Cmd_UpdateSeenPlayerAvatars::Execute(CommandContext& context) const {
    MarkSeen(context.Data().ProfileData.AvatarData.AvatarDataList, Ids, "avatar");
}
void Cmd_UpdateSeenPlayerBanners::Execute(CommandContext& context) const {
    MarkSeen(context.Data().ProfileData.BannerData.BannerDataList, Ids, "banner");
}
void Cmd_UpdateSeenPlayerTitles::Execute(CommandContext& context) const {
    MarkSeen(context.Data().ProfileData.TitleData.TitleDataList, Ids, "title");
}

}  // namespace orvo
