// An avatar's or banner's display object: a cell given another id shows that id's object, and of two quick
// requests only the later makes an object while every use taken is given back.
#include "customisation_world.h"

#include <deque>

#include "ui/framework/icons/display_asset_slot.h"

namespace orvo::test {
namespace {

/// Loads that end when the test says, counting uses taken and given back per name.
class HeldAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        ++uses[key.ToString()];
        pending.emplace_back(key.ToString(), TaskCompletionSource<std::shared_ptr<void>>());
        return pending.back().second.GetTask();
    }
    void UnloadAsset(const AssetKey& key) override { --uses[key.ToString()]; }
    void Finish(std::size_t index) {
        auto prototype = SceneObject::MakeDetached(pending[index].first);
        pending[index].second.TrySetResult(std::static_pointer_cast<void>(prototype));
    }
    std::map<std::string, int> uses;
    std::deque<std::pair<std::string, TaskCompletionSource<std::shared_ptr<void>>>> pending;
};

class DisplaySlot : public CustomisationWorld {
public:
    DisplaySlot() { DisplayAssetSlot::SetAssets(&held); }
    ~DisplaySlot() override { DisplayAssetSlot::SetAssets(nullptr); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& child : holder->Children())
            names.push_back(child->GetName());
        return names;
    }
    HeldAssets held;
    Ref<SceneObject> holder = scenes.CreateObject("Holder");
};

TEST_F(DisplaySlot, ARecycledCellShowsItsOwnIdsObjectAndGivesTheOldOneBack) {
    DisplayAssetSlot slot;
    Task<> first = slot.Show("Avatar_A", holder, "avatar");
    held.Finish(0);
    Frames(2);
    Task<> second = slot.Show("Avatar_B", holder, "avatar");
    held.Finish(1);
    Frames(3);
    EXPECT_EQ(Shown().size(), 1u) << "the old object went";
    ASSERT_NE(slot.Instance(), nullptr);
    EXPECT_EQ(slot.AssetName(), "Avatar_B");
    EXPECT_EQ(held.uses["Avatar_A"], 0);
    EXPECT_EQ(held.uses["Avatar_B"], 1);
    slot.Show("Avatar_B", holder, "avatar").Forget();
    EXPECT_EQ(held.pending.size(), 2u) << "the same name again loads nothing";
    slot.Release();
    EXPECT_EQ(held.uses["Avatar_B"], 0);
}

TEST_F(DisplaySlot, OfTwoQuickRequestsOnlyTheLaterMakesAnObject) {
    DisplayAssetSlot slot;
    slot.Show("Banner_A", holder, "banner").Forget();
    slot.Show("Banner_B", holder, "banner").Forget();
    held.Finish(1);  // the later ends first
    held.Finish(0);
    Frames(3);
    EXPECT_EQ(Shown().size(), 1u) << "no orphan object from the earlier load";
    EXPECT_EQ(slot.AssetName(), "Banner_B");
    EXPECT_EQ(held.uses["Banner_A"], 0) << "the earlier load gave its use back";
    EXPECT_EQ(held.uses["Banner_B"], 1);
}

}  // namespace
}  // namespace orvo::test
