// Little-endian packet writing and bounds-checked reading. A reader never reads past its end: a read
// that does not fit marks the reader failed and yields zero.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace orvo {

class ByteWriter {
public:
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Write(T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));  // the engine runs on little-endian machines only
        _bytes.insert(_bytes.end(), bytes, bytes + sizeof(T));
    }
    void WriteBytes(std::span<const std::uint8_t> bytes) {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    }
    /// A 16-bit length, then the bytes.
    void WriteBlock(std::span<const std::uint8_t> bytes) {
        Write(static_cast<std::uint16_t>(bytes.size()));
        WriteBytes(bytes);
    }
    void WriteWords(std::span<const std::uint32_t> words) {
        if (words.empty())
            return;
        WriteBytes({reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * 4});
    }

    std::size_t Size() const { return _bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    template <typename T>
        requires std::is_arithmetic_v<T>
    T Read() {
        T value{};
        if (!Require(sizeof(T))) {
            return value;
        }
        std::memcpy(&value, _bytes.data() + _offset, sizeof(T));
        _offset += sizeof(T);
        return value;
    }
    /// `count` bytes, or an empty span (and a failed reader) when fewer remain.
    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        if (!Require(count)) {
            return {};
        }
        auto view = _bytes.subspan(_offset, count);
        _offset += count;
        return view;
    }
    std::span<const std::uint8_t> ReadBlock() { return ReadBytes(Read<std::uint16_t>()); }
    bool ReadWords(std::uint32_t* out, std::size_t count) {
        if (count == 0)
            return Ok();
        auto bytes = ReadBytes(count * 4);
        if (bytes.size() != count * 4) {
            return false;
        }
        std::memcpy(out, bytes.data(), bytes.size());
        return true;
    }

    bool Ok() const { return !_failed; }
    std::size_t Remaining() const { return _failed ? 0 : _bytes.size() - _offset; }
    /// Everything was read and nothing was left over.
    bool Finished() const { return !_failed && _offset == _bytes.size(); }

private:
    bool Require(std::size_t count) {
        if (_failed || _bytes.size() - _offset < count) {
            _failed = true;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    bool _failed = false;
};

}  // namespace orvo
