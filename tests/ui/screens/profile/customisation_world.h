// The customisation lists over the fixture player: a list that shows every row at once, filled with the
// shipped cell templates, and the player's items set as each test needs them.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/framework/ui_fixture.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/lists/loop_scroll_sources.h"
#include "ui/screens/customisation/items/ui_customisation_record_item.h"
#include "ui/screens/customisation/lists/customisation_lists.h"

namespace orvo::test {

/// A recycling list with room for every row: each row has a cell, in order, under one content object.
class AllRowsList final : public ILoopScrollRect {
public:
    explicit AllRowsList(SceneObject& content) : _content(content) {}
    void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data, const Object&) override {
        _cells = cells;
        _data = data;
    }
    int TotalCount() const override { return _count; }
    void SetTotalCount(int count) override { _count = count; }
    void RefillCells() override {
        ClearCells();
        for (int row = 0; row < _count; ++row) {
            SceneObject* cell = _cells->GetObject(row);
            cell->SetParent(&_content, false);
            cell->SetAsLastSibling();
            _data->ProvideData(cell->GetTransform(), row);
            _shown.push_back(cell);
        }
    }
    void RefreshCells() override {
        for (std::size_t row = 0; row < _shown.size(); ++row)
            _data->ProvideData(_shown[row]->GetTransform(), static_cast<int>(row));
    }
    void ClearCells() override {
        for (SceneObject* cell : _shown)
            _cells->ReturnObject(cell->GetTransform());
        _shown.clear();
    }
    void ScrollToCellWithinTime(int, float) override {}
    SceneObject* Content() const override { return &_content; }
    bool IsHorizontal() const override { return true; }
    bool IsVertical() const override { return false; }

private:
    SceneObject& _content;
    int _count = 0;
    std::vector<SceneObject*> _shown;
    ILoopScrollPrefabSource* _cells = nullptr;
    ILoopScrollDataSource* _data = nullptr;
};

class CustomisationWorld : public UIFixture {
public:
    /// A list of type L on a new object, filling cells from the shipped template `cell`.
    template <typename L>
    L& MakeList(const std::string& cell) {
        Ref<SceneObject> object = scenes.CreateObject("List");
        Ref<SceneObject> content = scenes.CreateObject("Content");
        content->SetParent(object.Get(), false);
        Ref<SceneObject> pool = scenes.CreateObject("Pool");
        pool->SetParent(object.Get(), false);
        pool->SetActive(false);
        auto& list = object->AddComponent<L>();
        _lists.push_back(std::make_unique<AllRowsList>(*content));
        list.list = _lists.back().get();
        list._cellTemplate = "templates/ui/customisation/" + cell;
        list._boxInactive = pool;
        list.Initialize(&model);
        Frames(1);
        return list;
    }

    /// The list's items in row order.
    template <typename Item = UICustomisationRecordItem>
    static std::vector<Item*> Items(const UIBaseBenchLoopScrollViewer& list) {
        std::vector<Item*> items;
        for (UIBenchItem* item : list.BenchItemsInUse())
            if (auto* typed = dynamic_cast<Item*>(item))
                items.push_back(typed);
        return items;
    }
    template <typename Item = UICustomisationRecordItem>
    static Item& ItemOf(const UIBaseBenchLoopScrollViewer& list, const std::string& id) {
        for (Item* item : Items<Item>(list))
            if (item->Id() == id)
                return *item;
        throw std::runtime_error("no cell of " + id);
    }
    static void Tap(UIBenchItem& item) { item.OnItemClicked(); }

    UserData& Data() { return model.fixture.Data(); }

private:
    std::vector<std::unique_ptr<AllRowsList>> _lists;
};

}  // namespace orvo::test
