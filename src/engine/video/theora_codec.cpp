// Theora in Ogg through libtheora and libogg, whose headers stay in this file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <theora/theoraenc.h>

#include "engine/video/video_clip.h"

namespace orvo {

namespace {

// Colour conversion can leave the byte range, and a bare cast would wrap. Luma 255 with cr 255
// gives a red of about 481, which becomes 255.
std::uint8_t Clamp255(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// The decoder's working state, through which data moves in stages: Feed passes file bytes to
// `sync`, which yields pages; pages go into `stream`, which yields packets; packets go to
// `decoder`, which yields pictures. It has no destructor that frees the library objects, so
// whoever calls Open must also call Close, even when Open throws.
struct VideoDecoder::State {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t read = 0;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    // Filled while the headers are parsed and needed only until the decoder is allocated. Null
    // means there is nothing to free.
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;

    VideoError Error(const std::string& what) const { return VideoError("Video clip " + name + ": " + what); }

    /// Hands the next piece of the file to the page reader; false once all of it has been.
    bool Feed() {
        if (read >= bytes.size())
            return false;
        // A file of 10000 bytes goes in as 4096, 4096 and 1808 bytes, and the fourth call returns
        // false.
        const std::size_t piece = std::min<std::size_t>(4096, bytes.size() - read);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(piece));
        if (buffer == nullptr)
            throw Error("the page reader ran out of memory");
        std::memcpy(buffer, bytes.data() + read, piece);
        // The copied bytes count as input only once this call reports how many were written.
        ogg_sync_wrote(&sync, static_cast<long>(piece));
        read += piece;
        return true;
    }

    // Reads from the first byte through the three Theora headers and then allocates the decoder.
    // It initialises the library structures without freeing what they held, so an opened state
    // must pass through Close first.
    void Open() {
        read = 0;
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        int headers = 0;
        ogg_page page;
        // The first stream that begins with a Theora header is the clip's.
        while (!streamOpen) {
            if (ogg_sync_pageout(&sync, &page) != 1) {
                if (!Feed())
                    throw Error("it holds no Theora stream");
                continue;
            }
            // In Ogg, the first pages of all streams come before any other page. A page without
            // that mark therefore means that no further stream can begin here.
            if (!ogg_page_bos(&page))
                throw Error("it holds no Theora stream");
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&page));
            ogg_stream_pagein(&candidate, &page);
            ogg_packet packet;
            // Peeking leaves the packet in place until it proves to be a Theora header. A stream
            // of another kind, such as Vorbis audio, fails the test, and its candidate is cleared.
            if (ogg_stream_packetpeek(&candidate, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                // Removes the accepted header, so that the loop below starts with the second one.
                ogg_stream_packetout(&candidate, &packet);
                // The plain copy hands the candidate's buffers to `stream`, which Close will
                // clear. Clearing the candidate here as well would free them twice.
                stream = candidate;
                streamOpen = true;
                headers = 1;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
        // Theora has three header packets: identification, comment and setup. The first is already
        // counted, so two remain, and they may share a page or span several.
        while (headers < 3) {
            ogg_packet packet;
            const int got = ogg_stream_packetout(&stream, &packet);
            if (got < 0)
                throw Error("its headers are damaged");
            if (got == 1) {
                // Zero means a video packet arrived where a header was due, so it is refused just
                // like a negative error code.
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0)
                    throw Error("its headers are damaged");
                ++headers;
                continue;
            }
            // The stream rejects pages with another serial number, so audio pages interleaved with
            // the video drop out here.
            if (ogg_sync_pageout(&sync, &page) == 1)
                ogg_stream_pagein(&stream, &page);
            else if (!Feed())
                throw Error("it ends inside its headers");
        }
        // Checked before the decoder allocates anything for these sizes. A zero denominator would
        // also make FramesPerSecond infinite.
        if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > VideoClip::kMaxSide ||
            info.pic_height > VideoClip::kMaxSide || info.fps_numerator == 0 || info.fps_denominator == 0)
            throw Error(fmt::format("its picture of {}x{} at {}/{} frames a second is out of bounds", info.pic_width,
                                    info.pic_height, info.fps_numerator, info.fps_denominator));
        decoder = th_decode_alloc(&info, setup);
        // The decoder no longer needs the setup data once allocated. Freeing it before the null
        // check covers the failing path too, and clearing the pointer keeps Close from freeing it
        // again.
        th_setup_free(setup);
        setup = nullptr;
        if (decoder == nullptr)
            throw Error("its decoder could not be set up");
    }

    // Copes with a partly opened state, since Open can throw at several steps: the pointers and
    // the flag tell what exists. They are reset so that a second Close, or a new Open, finds
    // nothing stale.
    void Close() {
        if (decoder != nullptr)
            th_decode_free(decoder);
        decoder = nullptr;
        if (setup != nullptr)
            th_setup_free(setup);
        setup = nullptr;
        if (streamOpen)
            ogg_stream_clear(&stream);
        streamOpen = false;
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_sync_clear(&sync);
    }

    // Turns the visible picture into RGBA. The planes cover the whole coded frame, which may be
    // larger, so reading starts at pic_x and pic_y while writing starts at zero.
    void Convert(th_ycbcr_buffer planes, std::vector<std::uint8_t>& rgba) const {
        const int width = static_cast<int>(info.pic_width), height = static_cast<int>(info.pic_height);
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // Chroma planes may be halved in either direction. Luma 640 wide with chroma 320 wide
        // gives a shift of 1; equal widths give 0.
        const int xShift = planes[1].width < planes[0].width ? 1 : 0;
        const int yShift = planes[1].height < planes[0].height ? 1 : 0;
        for (int y = 0; y < height; ++y) {
            // The offset is added before the chroma shift: with pic_y 8, output row 5 is frame row
            // 13 and, when halved, chroma row 6. Rows are stepped by stride, as they may be padded
            // beyond the width.
            const int fy = y + static_cast<int>(info.pic_y);
            const unsigned char* luma = planes[0].data + static_cast<std::ptrdiff_t>(fy) * planes[0].stride;
            const unsigned char* cb = planes[1].data + static_cast<std::ptrdiff_t>(fy >> yShift) * planes[1].stride;
            const unsigned char* cr = planes[2].data + static_cast<std::ptrdiff_t>(fy >> yShift) * planes[2].stride;
            std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x) {
                const int fx = x + static_cast<int>(info.pic_x);
                // Luma runs from 16 for black to 235 for white: 1.164 × 219 is about 255. Chroma
                // is centred on 128, so a grey pixel has u and v of zero and equal red, green and
                // blue.
                const float l = 1.164f * (static_cast<float>(luma[fx]) - 16);
                const float u = static_cast<float>(cb[fx >> xShift]) - 128;
                const float v = static_cast<float>(cr[fx >> xShift]) - 128;
                out[x * 4 + 0] = Clamp255(l + 1.596f * v);
                out[x * 4 + 1] = Clamp255(l - 0.813f * v - 0.391f * u);
                out[x * 4 + 2] = Clamp255(l + 2.018f * u);
                out[x * 4 + 3] = 255;
            }
        }
    }
};

VideoDecoder::VideoDecoder(const VideoClip& clip) : _state(std::make_unique<State>()) {
    _state->name = clip.Name();
    // A copy, so the decoder does not depend on the clip staying alive.
    _state->bytes = clip.Bytes();
    try {
        _state->Open();
    } catch (...) {
        // The destructor does not run when a constructor throws, so what Open had set up is
        // released here.
        _state->Close();
        throw;
    }
}

VideoDecoder::~VideoDecoder() { _state->Close(); }

int VideoDecoder::Width() const { return static_cast<int>(_state->info.pic_width); }
int VideoDecoder::Height() const { return static_cast<int>(_state->info.pic_height); }
double VideoDecoder::FramesPerSecond() const {
    return static_cast<double>(_state->info.fps_numerator) / _state->info.fps_denominator;
}

// Asks for a packet first, then a page, then more file bytes, and loops after each refill, because
// one page may not complete a packet. The end is reached when all three are exhausted.
bool VideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba) {
    State& s = *_state;
    while (true) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&s.stream, &packet);
        if (got == 1) {
            ogg_int64_t granule = 0;
            const int decoded = th_decode_packetin(s.decoder, &packet, &granule);
            // TH_DUPFRAME means the previous picture is repeated. It still counts as a frame, or
            // playback would run ahead of its timing.
            if (decoded == 0 || decoded == TH_DUPFRAME) {
                th_ycbcr_buffer planes;
                if (th_decode_ycbcr_out(s.decoder, planes) != 0)
                    throw s.Error("a frame could not be read out");
                s.Convert(planes, rgba);
                return true;
            }
            if (decoded < 0)
                throw s.Error(fmt::format("a frame is damaged (error {})", decoded));
            continue;
        }
        if (got < 0)
            continue;  // a gap in the stream: the next whole packet follows
        ogg_page page;
        if (ogg_sync_pageout(&s.sync, &page) == 1)
            ogg_stream_pagein(&s.stream, &page);
        else if (!s.Feed())
            return false;
    }
}

// Nothing seeks: the library state is dropped and the headers are parsed again from the first
// byte. The name and bytes stay in place.
void VideoDecoder::Rewind() {
    _state->Close();
    _state->Open();
}

VideoClip::VideoClip(std::string name, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {
    // A temporary decoder checks the headers, so a stream it refuses never becomes a clip. It may
    // use *this already, because it reads only the name and bytes, which are initialised above.
    VideoDecoder decoder(*this);
    _width = decoder.Width();
    _height = decoder.Height();
    _fps = decoder.FramesPerSecond();
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw VideoError("Video clip " + path.string() + " cannot be read: " + error.message());
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes)
        throw VideoError(fmt::format("Video clip {} is {} bytes, more than the {} a clip may have", path.string(),
                                     size, kMaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also fails when fewer bytes arrive than were measured, for instance if the file shrank in
    // between.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw VideoError("Video clip " + path.string() + " cannot be read");
    return std::make_shared<VideoClip>(path.string(), std::move(bytes));
}

std::vector<std::uint8_t> EncodeVideo(std::span<const std::vector<std::uint8_t>> frames, int width, int height,
                                      int framesPerSecond, int quality) {
    if (frames.empty() || width < 1 || height < 1 || width > VideoClip::kMaxSide || height > VideoClip::kMaxSide ||
        framesPerSecond < 1)
        throw std::invalid_argument(fmt::format("A clip of {} frames of {}x{} at {} a second cannot be encoded",
                                                frames.size(), width, height, framesPerSecond));
    th_info info;
    th_info_init(&info);
    // Theora codes frames in multiples of 16, so sizes are rounded up: 100 becomes 112, while 96
    // stays 96. The picture size keeps the real dimensions for the decoder to crop to.
    info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // With no target bitrate, the encoder works by `quality`.
    info.target_bitrate = 0;
    info.quality = std::clamp(quality, 0, 63);
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // Copied out before th_info_clear resets the structure.
    const int fw = static_cast<int>(info.frame_width), fh = static_cast<int>(info.frame_height);
    th_info_clear(&info);
    if (encoder == nullptr)
        throw std::runtime_error("The Theora encoder could not be set up");
    std::vector<std::uint8_t> out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    auto write = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // The encoder hands out its header packets one per call and returns zero after the last. They
    // must all be taken before the first frame goes in.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (first)  // the first header has a page of its own
            while (ogg_stream_flush(&stream, &page) > 0)
                write(page);
        first = false;
    }
    // Flushing here makes the first video packet start on a fresh page, as Theora in Ogg requires.
    while (ogg_stream_flush(&stream, &page) > 0)
        write(page);
    std::vector<unsigned char> luma(static_cast<std::size_t>(fw) * fh);
    std::vector<unsigned char> cb(static_cast<std::size_t>(fw / 2) * (fh / 2)), cr(cb.size());
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const std::vector<std::uint8_t>& rgba = frames[index];
        // The library objects have no destructors, so they are freed by hand before throwing.
        if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
            th_encode_free(encoder);
            ogg_stream_clear(&stream);
            th_comment_clear(&comment);
            throw std::invalid_argument(fmt::format("Frame {} of the clip is not {}x{} RGBA", index, width, height));
        }
        auto pixel = [&](int x, int y) {
            // Padding repeats the last column and row: at width 100, columns 100 to 111 read
            // column 99. This avoids a hard edge at the picture's border.
            x = std::min(x, width - 1);
            y = std::min(y, height - 1);
            return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        };
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                const std::uint8_t* p = pixel(x, y);
                // The reverse of Convert's scaling: white gives 16 + 0.859 × 255, about 235, and
                // black gives 16.
                luma[static_cast<std::size_t>(y) * fw + x] = Clamp255(16 + 0.257f * p[0] + 0.504f * p[1] + 0.098f * p[2]);
            }
        for (int y = 0; y < fh / 2; ++y)
            for (int x = 0; x < fw / 2; ++x) {
                // One chroma sample stands for a 2×2 block, so its four pixels are averaged first.
                // The weights in each formula below sum to zero, which puts any grey at 128.
                float r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::uint8_t* p = pixel(x * 2 + dx, y * 2 + dy);
                        r += p[0] / 4.0f;
                        g += p[1] / 4.0f;
                        b += p[2] / 4.0f;
                    }
                cb[static_cast<std::size_t>(y) * (fw / 2) + x] = Clamp255(128 - 0.148f * r - 0.291f * g + 0.439f * b);
                cr[static_cast<std::size_t>(y) * (fw / 2) + x] = Clamp255(128 + 0.439f * r - 0.368f * g - 0.071f * b);
            }
        th_ycbcr_buffer planes;
        planes[0] = {fw, fh, fw, luma.data()};
        planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
        planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
        th_encode_ycbcr_in(encoder, planes);
        // Marks the final frame so that its packet closes the stream; of three frames, that is
        // index 2.
        const int last = index + 1 == frames.size() ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            // Pageout gives a page only once enough data has gathered; the flush after the loop
            // writes what remains.
            while (ogg_stream_pageout(&stream, &page) > 0)
                write(page);
        }
    }
    while (ogg_stream_flush(&stream, &page) > 0)
        write(page);
    th_encode_free(encoder);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    return out;
}

}  // namespace orvo
