// The containers of the panels of one type: a stack (top = last pushed) or, for notifications, a queue
// whose "top" is the oldest entry.
#pragma once
#include <deque>
#include <stdexcept>

namespace orvo {

// Push adds at the back in both containers, and they differ only in the end that Peek, TryPeek and
// Pop use. After pushing A, B and C, UIStack yields C first and UIQueue yields A. TryPeek is the
// call for a container that may be empty: it returns false and leaves `out` untouched.
template <typename T>
class IStackOrQueue {
public:
    virtual ~IStackOrQueue() = default;
    virtual void Clear() = 0;
    virtual bool TryPeek(T& out) const = 0;
    /// Throws std::out_of_range when empty.
    virtual T Peek() const = 0;
    /// Throws std::out_of_range when empty.
    virtual T Pop() = 0;
    virtual void Push(T value) = 0;
    virtual std::size_t Count() const = 0;
};

// Last in, first out: the back of the deque is the top.
template <typename T>
class UIStack final : public IStackOrQueue<T> {
public:
    void Clear() override { _items.clear(); }
    bool TryPeek(T& out) const override {
        if (_items.empty())
            return false;
        out = _items.back();
        return true;
    }
    T Peek() const override {
        if (_items.empty())
            throw std::out_of_range("The stack is empty.");
        return _items.back();
    }
    T Pop() override {
        // Peek throws on an empty stack before pop_back is reached, which would be undefined
        // behaviour there.
        T top = Peek();
        _items.pop_back();
        return top;
    }
    void Push(T value) override { _items.push_back(std::move(value)); }
    std::size_t Count() const override { return _items.size(); }

private:
    std::deque<T> _items;
};

// First in, first out: the front is the oldest entry, so a new Push does not change what Peek
// returns unless the queue was empty.
template <typename T>
class UIQueue final : public IStackOrQueue<T> {
public:
    void Clear() override { _items.clear(); }
    bool TryPeek(T& out) const override {
        if (_items.empty())
            return false;
        out = _items.front();
        return true;
    }
    T Peek() const override {
        if (_items.empty())
            throw std::out_of_range("The queue is empty.");
        return _items.front();
    }
    T Pop() override {
        T oldest = Peek();
        _items.pop_front();
        return oldest;
    }
    void Push(T value) override { _items.push_back(std::move(value)); }
    std::size_t Count() const override { return _items.size(); }

private:
    std::deque<T> _items;
};

}  // namespace orvo
