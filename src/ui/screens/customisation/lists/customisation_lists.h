// The lists of the customisation selects, one per kind: each fills a recycled cell with the player's item
// of its row and names the id it shows as selected.
#pragma once
#include "ui/screens/customisation/customisation_kinds.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"

namespace orvo {

class UICustomisationRecordItem;

/// Fills one cell: the item of `ids[row]`, with the seen flag from `seen` unless the kind never uses it.
/// Throws the kind's list message for a row without a record. Returns the filled item, or null for a cell
/// without one.
UICustomisationRecordItem* ProvideCustomisationCell(IDataModel* dataModel, CustomisationKind kind,
                                                    const std::string& rowId, Transform& cell, int row,
                                                    const std::set<std::string>& seen,
                                                    const std::string& targetCharacterId = {});

class UIPitchItemsLoopScrollViewer : public UICustomisationBenchLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override;
    ORVO_TYPE(UIPitchItemsLoopScrollViewer, UICustomisationBenchLoopScrollViewer);
};

class UIGoalExplosionLoopScrollViewer : public UICustomisationBenchLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override;
    ORVO_TYPE(UIGoalExplosionLoopScrollViewer, UICustomisationBenchLoopScrollViewer);
};

class UIGoalCelebrationLoopScrollViewer : public UICharacterCustomisationLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override;

protected:
    const std::string& EquippedIdOf(const UserCharacterData& character) const override;
    ORVO_TYPE(UIGoalCelebrationLoopScrollViewer, UICharacterCustomisationLoopScrollViewer);
};

class UICharacterSkinLoopScrollViewer : public UICharacterCustomisationLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override;

protected:
    const std::string& EquippedIdOf(const UserCharacterData& character) const override;
    ORVO_TYPE(UICharacterSkinLoopScrollViewer, UICharacterCustomisationLoopScrollViewer);
};

/// The footballer's boots: shown, never worn.
class UICharacterShoesLoopScrollViewer : public UICharacterCustomisationLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override { return _selectedID; }

protected:
    const std::string& EquippedIdOf(const UserCharacterData& character) const override;
    ORVO_TYPE(UICharacterShoesLoopScrollViewer, UICharacterCustomisationLoopScrollViewer);
};

/// The profile's lists: the kept selection, else the profile's active item.
class UIProfileItemsLoopScrollViewer : public UICustomisationBenchLoopScrollViewer {
public:
    explicit UIProfileItemsLoopScrollViewer(CustomisationKind kind = CustomisationKind::Avatar) : _kind(kind) {}
    void ProvideData(Transform& cell, int row) override;
    std::string GetCurrentSelectedID() const override;

private:
    CustomisationKind _kind;
    ORVO_TYPE(UIProfileItemsLoopScrollViewer, UICustomisationBenchLoopScrollViewer);
};

class UIPlayerAvatarLoopScrollViewer : public UIProfileItemsLoopScrollViewer {
public:
    UIPlayerAvatarLoopScrollViewer() : UIProfileItemsLoopScrollViewer(CustomisationKind::Avatar) {}
    ORVO_TYPE(UIPlayerAvatarLoopScrollViewer, UIProfileItemsLoopScrollViewer);
};

class UIPlayerBannerLoopScrollViewer : public UIProfileItemsLoopScrollViewer {
public:
    UIPlayerBannerLoopScrollViewer() : UIProfileItemsLoopScrollViewer(CustomisationKind::Banner) {}
    ORVO_TYPE(UIPlayerBannerLoopScrollViewer, UIProfileItemsLoopScrollViewer);
};

class UIPlayerTitleLoopScrollViewer : public UIProfileItemsLoopScrollViewer {
public:
    UIPlayerTitleLoopScrollViewer() : UIProfileItemsLoopScrollViewer(CustomisationKind::Title) {}
    ORVO_TYPE(UIPlayerTitleLoopScrollViewer, UIProfileItemsLoopScrollViewer);
};

}  // namespace orvo
