// A request body sent in chunks, decoded as it arrives and bounded while it does: its decoded size, the
// length of each size line and of the trailer section. The gate reads it whole before a worker sees the
// request, which then carries the decoded body with a Content-Length.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo {

class ChunkedBodyReader {
public:
    enum class Status { NeedMore, Done, TooLarge, Malformed };

    explicit ChunkedBodyReader(std::size_t maxBodyBytes) : _maxBody(maxBodyBytes) {}

    /// Consumes bytes of `input` from `offset` on, advancing it past what was read. Done once the last
    /// chunk and the trailer section are in; the bytes after them belong to the next request.
    Status Feed(std::string_view input, std::size_t& offset);
    const std::string& Body() const { return _body; }
    std::string TakeBody() { return std::move(_body); }

    /// The longest size line or trailer line taken, and the trailer section's size.
    static constexpr std::size_t kMaxLineBytes = 1024;
    static constexpr std::size_t kMaxTrailerBytes = 8 * 1024;

private:
    enum class Stage { SizeLine, Data, DataEnd, Trailer, Done };
    Status SizeLineEnded();

    std::size_t _maxBody;
    Stage _stage = Stage::SizeLine;
    std::string _line;
    std::size_t _remaining = 0;
    std::size_t _trailerBytes = 0;
    std::string _body;
};

}  // namespace orvo
