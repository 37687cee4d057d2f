#pragma once
// A small animated GIF for tests, written byte by byte (GDI+ under Wine
// cannot write a GIF that loads again).
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <initializer_list>
#include <iterator>
#include <vector>

namespace two_frame_gif {

// A 2 x 2 GIF89a of two frames. Palette: 0 red, 1 green, 2 blue,
// 3 white. Frame 0 is red, green / blue, white. Frame 1 paints blue, index 3
// / blue, red over it, with index 3 transparent and frame 0 left in place, so
// it shows blue, green / blue, red.
inline const Gdiplus::ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
inline const std::vector<Gdiplus::ARGB> kFrame0 = {kRed, kGreen, kBlue, kWhite};
inline const std::vector<Gdiplus::ARGB> kFrame1 = {kBlue, kGreen, kBlue, kRed};   // (1, 0) shows frame 0 through

// The image data of one frame: minimum code size 2, each pixel sent as a
// clear code and its colour index, 3 bits per code, low bits first.
inline std::vector<BYTE> FrameData(std::initializer_list<int> indices)
{
    const int clear = 4, end = 5;
    std::vector<int> codes;
    for (int index : indices) {
        codes.push_back(clear);
        codes.push_back(index);
    }
    codes.push_back(end);
    std::vector<BYTE> packed;
    unsigned bits = 0, count = 0;
    for (int code : codes) {
        bits |= (unsigned)code << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(BYTE(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count)
        packed.push_back(BYTE(bits));
    std::vector<BYTE> data = {2, BYTE(packed.size())};
    data.insert(data.end(), packed.begin(), packed.end());
    data.push_back(0);
    return data;
}

inline std::vector<BYTE> TwoFrameGif()
{
    std::vector<BYTE> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0,
                             0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const BYTE loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    gif.insert(gif.end(), std::begin(loop), std::end(loop));
    auto addFrame = [&](BYTE transparentFlag, std::initializer_list<int> indices) {
        const BYTE control[] = {0x21, 0xF9, 4, BYTE(0x04 | transparentFlag), 10, 0, 3, 0};   // leave in place, 100 ms
        const BYTE descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0};
        gif.insert(gif.end(), std::begin(control), std::end(control));
        gif.insert(gif.end(), std::begin(descriptor), std::end(descriptor));
        std::vector<BYTE> data = FrameData(indices);
        gif.insert(gif.end(), data.begin(), data.end());
    };
    addFrame(0, {0, 1, 2, 3});
    addFrame(1, {2, 3, 2, 0});
    gif.push_back(0x3B);
    return gif;
}

} // namespace two_frame_gif
