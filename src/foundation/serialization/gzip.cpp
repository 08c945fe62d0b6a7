/*
 * Packs and unpacks gzip data in memory with zlib streams that are kept per thread and reset for
 * each payload. Compress picks a stream by effort and payload size and finishes in one deflate
 * call into a buffer sized beforehand. Decompress cannot know its output size, so it loops,
 * growing the buffer up to kMaxInflatedBytes and going on through further members. The reset comes
 * before each use, so a call that threw does not disturb the next one on its thread.
 */
#include "foundation/serialization/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "foundation/serialization/serialization_error.h"

namespace orvo::Gzip {
namespace {

constexpr int kGzipWindow = 15 + 16;  // 32 KiB window, gzip wrapper only
/// Payloads up to a small window's size are compressed with that window and a small hash: the same matches
/// are in reach, and resetting the stream clears 4 KiB of hash, not the 64 KiB a full one takes.
/// The output is gzip like any other; the reader's full window takes it.
constexpr std::size_t kSmallPayload = 4096;
constexpr int kSmallWindow = 12 + 16;
// zlib's hash has 2^(level + 7) two-byte entries: level 4 gives 2048 entries or 4 KiB, level 8
// gives 32768 entries or 64 KiB.
constexpr int kSmallMemoryLevel = 4;

// zlib's internal state points back to the z_stream it was started with, so an instance has to
// stay where it was built and is handed out by reference.
class Deflater {
public:
    Deflater(int level, bool small) {
        if (deflateInit2(&_stream, level, Z_DEFLATED, small ? kSmallWindow : kGzipWindow,
                         small ? kSmallMemoryLevel : 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw SerializationError("Could not start gzip compression.");
        }
    }
    ~Deflater() { deflateEnd(&_stream); }
    z_stream* operator->() { return &_stream; }
    z_stream* get() { return &_stream; }

private:
    z_stream _stream{};
};

class Inflater {
public:
    Inflater() {
        if (inflateInit2(&_stream, kGzipWindow) != Z_OK) {
            throw SerializationError("Could not start gzip decompression.");
        }
    }
    ~Inflater() { inflateEnd(&_stream); }
    z_stream* operator->() { return &_stream; }
    z_stream* get() { return &_stream; }

private:
    z_stream _stream{};
};

std::string Reason(const z_stream& stream, int code) {
    if (stream.msg != nullptr) {
        return stream.msg;
    }
    return code == Z_BUF_ERROR ? "the data ends early" : fmt::format("zlib error {}", code);
}

/// One stream per thread, effort and size, reset for each payload: starting a stream allocates and clears
/// about 256 KiB, which costs more than compressing a small record.
Deflater& DeflaterFor(Effort effort, std::size_t size) {
    // A payload of 4096 bytes still takes the small stream, 4097 the full one. With two efforts a
    // thread holds up to four streams, each made at its first use.
    const bool small = size <= kSmallPayload;
    if (effort == Effort::Fast) {
        if (small) {
            thread_local Deflater fastSmall(Z_BEST_SPEED, true);
            return fastSmall;
        }
        thread_local Deflater fast(Z_BEST_SPEED, false);
        return fast;
    }
    if (small) {
        thread_local Deflater standardSmall(Z_DEFAULT_COMPRESSION, true);
        return standardSmall;
    }
    thread_local Deflater standard(Z_DEFAULT_COMPRESSION, false);
    return standard;
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, Effort effort) {
    Deflater& deflater = DeflaterFor(effort, bytes.size());
    deflateReset(deflater.get());
    // deflateBound covers the worst case for this stream's settings, so a single Z_FINISH call is
    // expected to reach Z_STREAM_END; another code is a failure, not a request for more room.
    std::vector<std::uint8_t> out(deflateBound(deflater.get(), static_cast<uLong>(bytes.size())) + 32);
    deflater->next_in = const_cast<Bytef*>(bytes.data());
    deflater->avail_in = static_cast<uInt>(bytes.size());
    deflater->next_out = out.data();
    deflater->avail_out = static_cast<uInt>(out.size());
    if (int code = deflate(deflater.get(), Z_FINISH); code != Z_STREAM_END) {
        throw SerializationError("Could not compress the payload: " + Reason(*deflater.get(), code) + ".");
    }
    out.resize(deflater->total_out);
    return out;
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B) {
        throw SerializationError("The payload is not gzip data: it does not begin with the gzip signature.");
    }
    // avail_in is a uInt, so the cast below would cut a larger size.
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        throw SerializationError(
            fmt::format("The gzip payload of {} bytes is larger than zlib reads at once.", bytes.size()));
    }
    thread_local Inflater inflater;
    inflateReset(inflater.get());
    std::vector<std::uint8_t> out;
    // The first guess is four times the input: 100 bytes start with 1024, 1 MiB with 4 MiB, and 8
    // MiB or more with the full 32 MiB limit.
    out.resize(std::clamp<std::size_t>(bytes.size() * 4, 1024, kMaxInflatedBytes));
    std::size_t produced = 0;
    inflater->next_in = const_cast<Bytef*>(bytes.data());
    inflater->avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= kMaxInflatedBytes) {
                throw SerializationError(fmt::format(
                    "The gzip payload inflates beyond the limit of {} bytes.", kMaxInflatedBytes));
            }
            out.resize(std::min(out.size() * 2, kMaxInflatedBytes));
        }
        inflater->next_out = out.data() + produced;
        inflater->avail_out = static_cast<uInt>(out.size() - produced);
        const int code = inflate(inflater.get(), Z_NO_FLUSH);
        // Counted from the buffer and not from total_out, which inflateReset sets back to zero for
        // each member.
        produced = out.size() - inflater->avail_out;
        if (code == Z_STREAM_END) {
            if (inflater->avail_in == 0) {
                break;
            }
            // Another member follows; it must be gzip as well.
            const Bytef* next = inflater->next_in;
            if (inflater->avail_in < 2 || next[0] != 0x1F || next[1] != 0x8B) {
                throw SerializationError("The gzip payload has data after its end that is not gzip.");
            }
            // The reset leaves next_in and avail_in alone, so the next member is read from where
            // the last one stopped, and its output follows at produced.
            inflateReset(inflater.get());
            continue;
        }
        if (code == Z_OK) {
            continue;
        }
        // A cut input is first used up with Z_OK; the next pass can make no progress and only then
        // reports Z_BUF_ERROR.
        if (code == Z_BUF_ERROR && inflater->avail_in == 0) {
            throw SerializationError("The gzip payload is truncated: it ends before its stream is complete.");
        }
        if (code == Z_BUF_ERROR && inflater->avail_out == 0) {
            continue;  // make room and go on
        }
        throw SerializationError("The gzip payload is damaged: " + Reason(*inflater.get(), code) + ".");
    }
    out.resize(produced);
    return out;
}

}  // namespace orvo::Gzip
