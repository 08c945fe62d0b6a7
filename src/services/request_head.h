// The head of an HTTP/1.1 request as far as the server's gate needs it before a worker sees the request:
// where it goes, whether a body follows and how large, and how many ranges it asks for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

struct RequestHead {
    std::string method;
    std::string path;  // the target without its query, still percent-encoded
    /// The Content-Length, when one was sent.
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
    /// Ranges named by every Range header together (0: none).
    std::size_t ranges = 0;

    bool HasBody() const { return chunked || (contentLength && *contentLength > 0); }
};

/// The end of the header section in `bytes` (the offset just past its empty line), or none while it has not
/// arrived.
std::optional<std::size_t> FindHeadEnd(std::string_view bytes);

/// The head with its Transfer-Encoding replaced by a Content-Length of `length`: a chunked request once its
/// body has been decoded whole.
std::string WithContentLength(std::string_view head, std::size_t length);

/// Reads a complete head (request line and header lines, up to and with the empty line). None for one that
/// is not HTTP/1.x, has a malformed or repeated Content-Length, or any Transfer-Encoding but chunked.
std::optional<RequestHead> ParseRequestHead(std::string_view head);

}  // namespace orvo
