// A pool of reusable items of one type, filled by a factory; it knows which items are handed out.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvo {

/// One slot of an ObjectPool: its item and whether it is handed out.
template <typename T>
class ObjectPoolContainer {
public:
    explicit ObjectPoolContainer(T item) : _item(std::move(item)) {}

    bool Used() const { return _used; }
    const T& Item() const { return _item; }
    void Consume() { _used = true; }
    void Release() { _used = false; }
    void Replace(T item) { _item = std::move(item); }

private:
    bool _used = false;
    T _item;
};

/// Hands items out round-robin from a cursor and grows by one item when all are in use; never shrinks.
/// T must be ordered (std::less). Main thread only.
template <typename T>
class ObjectPool {
public:
    using Container = ObjectPoolContainer<T>;

    ObjectPool(std::function<T()> factory, int initialSize) : m_FactoryFunc(std::move(factory)) {
        m_List.reserve(static_cast<std::size_t>(std::max(0, initialSize)));
        Warm(initialSize);
    }

    int Count() const { return static_cast<int>(m_List.size()); }
    int CountUsedItems() const { return static_cast<int>(m_LookupDictionary.size()); }
    int LastIndex() const { return m_LastIndex; }

    /// Creates `capacity` more items, whatever the present size.
    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i)
            CreateContainer();
    }

    /// Grows to `newSize` items; never shrinks.
    void IncreasePoolSize(int newSize) {
        while (Count() < newSize)
            CreateContainer();
    }

    Container& CreateContainer() {
        m_List.push_back(std::make_unique<Container>(m_FactoryFunc()));
        return *m_List.back();
    }

    /// The next free item after the cursor (at most one lap); a new one when all are in use.
    T GetItem() {
        Container* container = nullptr;
        for (int step = 0; step < Count(); ++step) {
            m_LastIndex = m_LastIndex + 1 >= Count() ? 0 : m_LastIndex + 1;
            if (!m_List[static_cast<std::size_t>(m_LastIndex)]->Used()) {
                container = m_List[static_cast<std::size_t>(m_LastIndex)].get();
                break;
            }
        }
        if (container == nullptr)
            container = &CreateContainer();
        container->Consume();
        m_LookupDictionary[container->Item()] = container;
        return container->Item();
    }

    /// Frees an item this pool handed out; any other item is ignored.
    void ReleaseItem(const T& item) {
        auto found = m_LookupDictionary.find(item);
        if (found == m_LookupDictionary.end())
            return;
        found->second->Release();
        m_LookupDictionary.erase(found);
    }

    /// Puts a new item from the factory in the place of `item`, which this pool handed out and which can
    /// no longer serve; the new one is handed out in its stead. Returns it; `item` unchanged when unknown.
    T ReplaceItem(const T& item) {
        auto found = m_LookupDictionary.find(item);
        if (found == m_LookupDictionary.end())
            return item;
        Container* container = found->second;
        m_LookupDictionary.erase(found);
        container->Replace(m_FactoryFunc());
        m_LookupDictionary[container->Item()] = container;
        return container->Item();
    }

    /// As ReleaseItem(T); a value of another type throws std::bad_any_cast.
    void ReleaseItem(const std::any& item) { ReleaseItem(std::any_cast<const T&>(item)); }

    /// The item of the container at `index`, in creation order.
    const T& ItemAt(int index) const { return m_List.at(static_cast<std::size_t>(index))->Item(); }
    bool IsUsedAt(int index) const { return m_List.at(static_cast<std::size_t>(index))->Used(); }

private:
    std::vector<std::unique_ptr<Container>> m_List;
    std::map<T, Container*> m_LookupDictionary;
    std::function<T()> m_FactoryFunc;
    int m_LastIndex = 0;
};

}  // namespace orvo
