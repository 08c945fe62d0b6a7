// The parts a list's sort and filter choice is made of: options naming one filter value or one sort key with
// its direction, the payload collecting the options switched on, and the handler that turns a payload into
// the ordered list of items.
#pragma once
#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

class IDataModel;

enum class SortDirection : std::int32_t { Ascending = 0, Descending = 1 };
ORVO_ENUM(SortDirection, Ascending, Descending)

/// The pages of a sort-and-filter panel, in tab order.
enum class SortFilterCategory : std::int32_t { Filter = 0, Sort = 1 };
ORVO_ENUM(SortFilterCategory, Filter, Sort)

class IFilterOption {
public:
    virtual ~IFilterOption() = default;
    virtual bool Matches(IDataModel& dataModel, const std::any& item) const = 0;
};

class ISortOption {
public:
    virtual ~ISortOption() = default;
};

/// One value of the property named by `Key` (an enumeration of filter keys).
template <typename TKey>
class FilterOption : public IFilterOption {
public:
    FilterOption(TKey key, std::any value) : Key(key), Value(std::move(value)) {}
    TKey Key;
    std::any Value;
};

/// A sort key and its direction; a new option sorts descending.
template <typename TKey>
class SortOption : public ISortOption {
public:
    TKey Key{};
    SortDirection Direction = SortDirection::Descending;
};

class ISortFilterPayload {
public:
    virtual ~ISortFilterPayload() = default;
    virtual void ClearPayload() = 0;
    virtual const std::vector<std::shared_ptr<IFilterOption>>& GetFilters() const = 0;
    /// Null when no sort option was set.
    virtual const ISortOption* GetSortOption() const = 0;
    virtual void SetSortOption(const ISortOption* option) = 0;
    virtual void ClearFilterOptions() = 0;
    virtual void AddFilterOption(const std::shared_ptr<IFilterOption>& option) = 0;
    virtual void RemoveFilterOption(const std::shared_ptr<IFilterOption>& option) = 0;
};

/// Options of foreign key types are ignored. Filters are kept as the objects given: one object once, two
/// equal objects twice. The sort option is kept as a copy of the one given.
template <typename TFilter, typename TSort>
class FilterSortFilterPayLoad final : public ISortFilterPayload {
public:
    void ClearPayload() override {
        _filterOptions.clear();
        _sortOption.reset();
    }
    const std::vector<std::shared_ptr<IFilterOption>>& GetFilters() const override { return _filterOptions; }
    const ISortOption* GetSortOption() const override { return _sortOption.get(); }
    void SetSortOption(const ISortOption* option) override {
        if (auto* sort = dynamic_cast<const SortOption<TSort>*>(option))
            _sortOption = std::make_unique<SortOption<TSort>>(*sort);
    }
    void ClearFilterOptions() override { _filterOptions.clear(); }
    void AddFilterOption(const std::shared_ptr<IFilterOption>& option) override {
        if (Accepts(option) && Position(option) == _filterOptions.end())
            _filterOptions.push_back(option);
    }
    void RemoveFilterOption(const std::shared_ptr<IFilterOption>& option) override {
        if (!Accepts(option))
            return;
        if (auto at = Position(option); at != _filterOptions.end())
            _filterOptions.erase(at);
    }

private:
    static bool Accepts(const std::shared_ptr<IFilterOption>& option) {
        return dynamic_cast<const FilterOption<TFilter>*>(option.get()) != nullptr;
    }
    auto Position(const std::shared_ptr<IFilterOption>& option) {
        return std::find(_filterOptions.begin(), _filterOptions.end(), option);
    }

    std::vector<std::shared_ptr<IFilterOption>> _filterOptions;
    std::unique_ptr<SortOption<TSort>> _sortOption;
};

/// One per list kind: the items it works on and the ordered result of a payload.
template <typename T>
class ISortFilterHandler {
public:
    virtual ~ISortFilterHandler() = default;
    virtual void UpdateItemList(std::vector<std::string> items) = 0;
    virtual std::vector<T> ApplyDefaultFilterSort() = 0;
    virtual std::vector<T> ApplyFilterSort(const ISortFilterPayload& payload) = 0;
};

}  // namespace orvo
