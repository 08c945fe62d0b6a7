// A video clip: a Theora stream in an Ogg file, kept as its bytes, with the decoder and the encoder that
// the content build makes the game's clips with. Frames are RGBA, rows top to bottom.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvo {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoClip {
public:
    /// The largest clip file read, and the largest picture a stream may declare.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxSide = 4096;

    VideoClip(std::string name, std::vector<std::uint8_t> bytes);
    /// Throws VideoError naming the file when it cannot be read, is too large or holds no Theora stream.
    static std::shared_ptr<VideoClip> Load(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    /// The picture's size and rate, read from the stream's headers.
    int Width() const { return _width; }
    int Height() const { return _height; }
    double FramesPerSecond() const { return _fps; }

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    int _width = 0, _height = 0;
    double _fps = 0;
};

/// Decodes one clip frame by frame. Construction reads the headers and throws VideoError naming the clip
/// for a stream that is not Theora, is cut short or declares a picture larger than kMaxSide.
class VideoDecoder {
public:
    explicit VideoDecoder(const VideoClip& clip);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    double FramesPerSecond() const;
    /// The next frame into `rgba` (width × height × 4 bytes); false at the end of the stream.
    bool NextFrame(std::vector<std::uint8_t>& rgba);
    /// Back to the first frame.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// Encodes RGBA frames of one size (rows top to bottom) into a Theora stream in Ogg; `quality` 0–63.
std::vector<std::uint8_t> EncodeVideo(std::span<const std::vector<std::uint8_t>> frames, int width, int height,
                                      int framesPerSecond, int quality = 48);

}  // namespace orvo
