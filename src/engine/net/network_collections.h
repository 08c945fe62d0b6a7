// Fixed-size values that networked state can hold.
//   NetworkString<N>:        1 length word, then N words of one byte each (UTF-8 bytes, cut at N)
//   NetworkArray<T, N>:      N elements, each in T's words
//   NetworkLinkedList<T, N>: 3 header words (count, head, tail), then N entries of T's words followed by
//                            2 link words (previous, next; -1 at the ends and for free entries)
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/net/state_words.h"

namespace orvo {

// Length and capacity count bytes, not characters. Bytes past _length may be left over from a
// longer earlier text, so comparisons go through View and ignore them.
template <std::size_t N = 32>
class NetworkString {
public:
    NetworkString() = default;
    NetworkString(std::string_view text) { Assign(text); }
    NetworkString(const char* text) : NetworkString(std::string_view(text)) {}

    /// Keeps at most N bytes, never cutting a UTF-8 character in two.
    void Assign(std::string_view text) {
        std::size_t length = std::min(text.size(), N);
        // Steps back while the first dropped byte is a UTF-8 continuation byte (10xxxxxx). With N
        // = 4 and the bytes 61 62 63 C3 A9, the cut at 4 would split C3 A9, so the length becomes
        // 3. Text that fits skips the loop, which also keeps text[length] in range.
        while (length < text.size() && length > 0 &&
               (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
        _length = length;
        std::copy_n(text.begin(), length, _bytes.begin());
    }
    std::string_view View() const { return {_bytes.data(), _length}; }
    std::string ToString() const { return std::string(View()); }
    std::size_t Length() const { return _length; }
    static constexpr std::size_t Capacity() { return N; }
    bool operator==(const NetworkString& other) const { return View() == other.View(); }
    bool operator==(std::string_view other) const { return View() == other; }
    bool operator==(const char* other) const { return View() == std::string_view(other); }

private:
    std::array<char, N> _bytes{};
    std::size_t _length = 0;
};

// All N elements exist from the start, default-valued. Indexing goes through at(), so an index of
// N or more throws std::out_of_range.
template <typename T, std::size_t N>
class NetworkArray {
public:
    using value_type = T;
    T& operator[](std::size_t i) { return _items.at(i); }
    const T& operator[](std::size_t i) const { return _items.at(i); }
    T Get(std::size_t i) const { return _items.at(i); }
    void Set(std::size_t i, const T& value) { _items.at(i) = value; }
    static constexpr std::size_t Length() { return N; }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    bool operator==(const NetworkArray&) const = default;

private:
    std::array<T, N> _items{};
};

/// An ordered list of at most N elements.
template <typename T, std::size_t N>
class NetworkLinkedList {
public:
    /// False (and no change) when full.
    bool Add(const T& value) {
        if (_count == N)
            return false;
        _items[_count++] = value;
        return true;
    }
    bool Remove(const T& value) {
        // Removes only the first equal element and keeps the order of the rest: taking 7 from 5,
        // 7, 9 shifts 9 down, resets the third slot to T{} and leaves a count of 2.
        for (std::size_t i = 0; i < _count; ++i) {
            if (_items[i] == value) {
                std::move(_items.begin() + i + 1, _items.begin() + _count, _items.begin() + i);
                _items[--_count] = T{};
                return true;
            }
        }
        return false;
    }
    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }
    void Clear() { *this = NetworkLinkedList(); }
    std::size_t Count() const { return _count; }
    static constexpr std::size_t Capacity() { return N; }
    const T& operator[](std::size_t i) const {
        // Checked against the count, not the capacity, so a free slot cannot be read as an
        // element.
        if (i >= _count)
            throw std::out_of_range("NetworkLinkedList index out of range");
        return _items[i];
    }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _count; }
    bool operator==(const NetworkLinkedList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    // The first _count slots are the elements in order; the slots after them hold T{}.
    std::array<T, N> _items{};
    std::size_t _count = 0;
};

// Takes N + 1 words whatever the text's length, so the fields after it keep their offsets.
template <std::size_t N>
struct StateWords<NetworkString<N>> {
    using C = NetworkString<N>;
    static constexpr std::size_t Count() { return N + 1; }
    static void Write(const C& value, std::uint32_t* words) {
        std::string_view text = value.View();
        words[0] = static_cast<std::uint32_t>(text.size());
        // Unused words are written as 0, so equal texts give equal words and leftovers never look
        // like a change. The unsigned cast keeps byte C3 as 0xC3 instead of sign-extending it to
        // 0xFFFFFFC3.
        for (std::size_t i = 0; i < N; ++i)
            words[1 + i] = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    }
    static C Read(const std::uint32_t* words) {
        std::array<char, N> bytes{};
        std::size_t length = std::min<std::size_t>(words[0], N);  // a peer may send any length
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(words[1 + i] & 0xFF);
        return C(std::string_view(bytes.data(), length));
    }
};

// Element i starts at word i * each: three NetworkString<4> of 5 words take 15 words, the last
// starting at word 10.
template <typename T, std::size_t N>
struct StateWords<NetworkArray<T, N>> {
    using C = NetworkArray<T, N>;
    static std::size_t Count() { return StateWords<T>::Count() * N; }
    static void Write(const C& value, std::uint32_t* words) {
        const std::size_t each = StateWords<T>::Count();
        for (std::size_t i = 0; i < N; ++i)
            StateWords<T>::Write(value[i], words + i * each);
    }
    static C Read(const std::uint32_t* words) {
        const std::size_t each = StateWords<T>::Count();
        C value;
        for (std::size_t i = 0; i < N; ++i)
            value[i] = StateWords<T>::Read(words + i * each);
        return value;
    }
};

// With one-word elements and N = 4 the stride is 3 and the total 3 + 3 * 4 = 15 words. Two
// elements give the header 2, 0, 1, then links (-1, 1) and (0, -1), and (-1, -1) for both free
// entries.
template <typename T, std::size_t N>
struct StateWords<NetworkLinkedList<T, N>> {
    using C = NetworkLinkedList<T, N>;
    static std::size_t Count() { return 3 + (StateWords<T>::Count() + 2) * N; }
    static void Write(const C& list, std::uint32_t* words) {
        const std::size_t each = StateWords<T>::Count();
        const std::size_t stride = each + 2;
        const auto count = static_cast<std::int32_t>(list.Count());
        words[0] = static_cast<std::uint32_t>(count);
        // An empty list has the header 0, -1, -1; the -1 is stored as 0xFFFFFFFF and becomes
        // negative again when Read casts it back.
        words[1] = static_cast<std::uint32_t>(count > 0 ? 0 : -1);
        words[2] = static_cast<std::uint32_t>(count - 1);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(N); ++i) {
            std::uint32_t* entry = words + 3 + static_cast<std::size_t>(i) * stride;
            // Free entries are overwritten with T{} so that the words depend on the list's
            // contents alone, not on what the buffer held before.
            StateWords<T>::Write(i < count ? list.begin()[i] : T{}, entry);
            entry[each] = static_cast<std::uint32_t>(i < count ? i - 1 : -1);
            entry[each + 1] = static_cast<std::uint32_t>(i < count - 1 ? i + 1 : -1);
        }
    }
    static C Read(const std::uint32_t* words) {
        const std::size_t each = StateWords<T>::Count();
        const std::size_t stride = each + 2;
        // Follows the links from the head, so any valid chain reads back in order; a broken or cyclic
        // chain from a peer stops at N entries.
        C list;
        // Only the head and the next links are used; the count, tail and previous links are
        // ignored. Head 2 with next links 2 to 0 and 0 to -1 reads back as entry 2, then entry 0.
        auto at = static_cast<std::int32_t>(words[1]);
        // Each index is range-checked before it is used to address an entry. The step limit also
        // means Add below cannot find the list full.
        for (std::size_t steps = 0; steps < N && at >= 0 && at < static_cast<std::int32_t>(N); ++steps) {
            const std::uint32_t* entry = words + 3 + static_cast<std::size_t>(at) * stride;
            list.Add(StateWords<T>::Read(entry));
            at = static_cast<std::int32_t>(entry[each + 1]);
        }
        return list;
    }
};

namespace detail {
/// The registry's description of a fixed container, copied through its compile-time layout.
template <typename C>
const TypeInfo& DescribeNetworkValue(std::string name) {
    // C must be default-constructible and copy-assignable, and its StateWords must exist, since
    // the registry handles the value through these alone.
    auto type = std::make_unique<TypeInfo>(std::move(name), TypeKind::Opaque, typeid(C), sizeof(C));
    type->SetCopy(&CopyAssign<C>);
    type->SetMakeValue(&MakeDefault<C>);
    const TypeInfo& info = Intern(std::move(type));
    // The codec is tied to the reference Intern returned, because type has been moved from. Its
    // functions cast without a check, so the caller must pass a real C.
    state_words::RegisterCodec(
        info, {StateWords<C>::Count(),
               [](const void* value, std::uint32_t* words) {
                   StateWords<C>::Write(*static_cast<const C*>(value), words);
               },
               [](const std::uint32_t* words, void* value) {
                   *static_cast<C*>(value) = StateWords<C>::Read(words);
               }});
    return info;
}
}  // namespace detail

template <std::size_t N>
struct TypeOf<NetworkString<N>> {
    // The local static describes each capacity once and hands out the same reference afterwards.
    // That first call also registers the codec, so it must come before the value is converted
    // through the registry.
    static const TypeInfo& Get() {
        static const TypeInfo& info =
            detail::DescribeNetworkValue<NetworkString<N>>("NetworkString<" + std::to_string(N) + ">");
        return info;
    }
};

template <typename T, std::size_t N>
struct TypeOf<NetworkArray<T, N>> {
    // Building the name asks for the element's TypeInfo first, so nested containers work from the
    // inside out. Element type and length are both in the name, which keeps different
    // instantiations apart.
    static const TypeInfo& Get() {
        static const TypeInfo& info = detail::DescribeNetworkValue<NetworkArray<T, N>>(
            "NetworkArray<" + TypeInfoOf<T>().Name() + "," + std::to_string(N) + ">");
        return info;
    }
};

template <typename T, std::size_t N>
struct TypeOf<NetworkLinkedList<T, N>> {
    // The capacity is part of the type: lists of the same element with different N have different
    // word counts and need separate descriptions.
    static const TypeInfo& Get() {
        static const TypeInfo& info = detail::DescribeNetworkValue<NetworkLinkedList<T, N>>(
            "NetworkLinkedList<" + TypeInfoOf<T>().Name() + "," + std::to_string(N) + ">");
        return info;
    }
};

}  // namespace orvo
