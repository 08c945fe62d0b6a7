// What a saved picture holds, in two numbers a test can hold it to: a frame that drew nothing is one colour.
#pragma once
#include <string>

namespace orvo {
class Image;
}

namespace orvo::lab {

struct PictureSummary {
    int colours = 0;          // distinct colours, each channel taken to 5 bits
    int coveredPercent = 0;   // pixels away from the commonest colour, in whole per cent (rounded down)
};

PictureSummary SummarizePicture(const Image& picture);

/// "picture of 412 colours, 37 % covered": the line the view entries' patterns read.
std::string FormatPictureSummary(const PictureSummary& summary);

}  // namespace orvo::lab
