// A fingerprint of what a branch's layout reads: its rectangles, which objects and layout parts are live,
// the parts' authored settings and the sizes its leaf elements ask for (a label's text). The layout is a
// function of these alone, so when a branch's fingerprint is the one it had a frame ago, before that frame's
// layout ran, that layout changed nothing and running it again would change nothing either.
#pragma once
#include <cstdint>
#include <cstring>

namespace orvo {

class Object;
class RectTransform;
struct LayoutSizes;

class LayoutInputs {
public:
    void Reset() { _hash = 14695981039346656037ull; }
    std::uint64_t Value() const { return _hash; }

    void Add(std::uint64_t word) {
        _hash ^= word + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
    }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void AddBytes(const void* data, std::size_t size);

    /// The rectangle's anchors, pivot, position and size.
    void AddRect(const RectTransform& rect);
    /// Every plain value the component's type registers (numbers, flags, enumerations, vectors and records
    /// of them): a group's padding, spacing and alignment, a fitter's modes.
    void AddSettings(const Object& component);
    void AddSizes(const LayoutSizes& sizes);

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace orvo
