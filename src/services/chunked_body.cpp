/*
 * Decodes a chunked body as a state machine that can stop at any byte of the input and go on with
 * the next call, since the stage, the partial line and the bytes still due are kept in members.
 * Feed moves from a size line to its data, the CRLF after it and the next size line, until a size
 * of 0 leads to the trailer. An error does not change the stage, so the caller has to stop feeding
 * after one.
 */
#include "services/chunked_body.h"

#include <cctype>

namespace orvo {

ChunkedBodyReader::Status ChunkedBodyReader::SizeLineEnded() {
    // "<hex size>[;extensions]": the extensions are read past, never used.
    std::string_view line(_line);
    line = line.substr(0, line.find(';'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    // Leading zeros count as digits, so a nine-digit "000000001" is TooLarge as well.
    if (line.empty() || line.size() > 8) {
        return line.empty() ? Status::Malformed
                            : Status::TooLarge;  // 8 hex digits: 4 GiB, far beyond any bound
    }
    std::size_t size = 0;
    for (char c : line) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return Status::Malformed;
        }
        // "1a" gives 1, then 1 * 16 + 10 = 26.
        size = size * 16 +
               static_cast<std::size_t>(std::isdigit(static_cast<unsigned char>(c)) != 0
                                            ? c - '0'
                                            : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    // `_body` never outgrows `_maxBody`, so the subtraction cannot wrap, whereas adding `size` to
    // the body's length could on a 32-bit size_t.
    if (size > _maxBody - _body.size()) {
        return Status::TooLarge;
    }
    _line.clear();
    _remaining = size;
    _stage = size == 0 ? Stage::Trailer : Stage::Data;
    // NeedMore tells Feed to carry on.
    return Status::NeedMore;
}

ChunkedBodyReader::Status ChunkedBodyReader::Feed(std::string_view input, std::size_t& offset) {
    while (offset < input.size()) {
        switch (_stage) {
            case Stage::SizeLine:
            case Stage::Trailer: {
                const char c = input[offset++];
                if (_stage == Stage::Trailer && ++_trailerBytes > kMaxTrailerBytes) {
                    return Status::TooLarge;
                }
                if (c != '\n') {
                    _line += c;
                    if (_line.size() > kMaxLineBytes) {
                        return _stage == Stage::Trailer ? Status::TooLarge : Status::Malformed;
                    }
                    continue;
                }
                if (_line.empty() || _line.back() != '\r') {
                    return Status::Malformed;  // lines end in CRLF
                }
                _line.pop_back();
                if (_stage == Stage::SizeLine) {
                    if (Status status = SizeLineEnded(); status != Status::NeedMore) {
                        return status;
                    }
                } else if (_line.empty()) {
                    _stage = Stage::Done;
                    return Status::Done;
                } else {
                    _line.clear();  // a trailer field: read past
                }
                break;
            }
            case Stage::Data: {
                // A chunk may arrive in pieces: with 10 bytes due and 4 here, 6 remain for the
                // next call.
                const std::size_t take = std::min(_remaining, input.size() - offset);
                _body.append(input.substr(offset, take));
                offset += take;
                _remaining -= take;
                if (_remaining == 0) {
                    _stage = Stage::DataEnd;
                }
                break;
            }
            case Stage::DataEnd:
                // `_line` is empty when this stage begins and gathers the two bytes, which may
                // come in separate calls.
                _line += input[offset++];
                if (_line.size() == 2) {
                    if (_line != "\r\n") {
                        return Status::Malformed;
                    }
                    _line.clear();
                    _stage = Stage::SizeLine;
                }
                break;
            case Stage::Done:
                return Status::Done;
        }
    }
    return _stage == Stage::Done ? Status::Done : Status::NeedMore;
}

}  // namespace orvo
