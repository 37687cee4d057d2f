#include "GifDecoder.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// A 2 x 2 GIF89a of two frames, written byte by byte here (GDI+ under Wine
// cannot write a GIF that loads again). Palette: 0 red, 1 green, 2 blue,
// 3 white. Frame 0 is red, green / blue, white. Frame 1 paints blue, index 3
// / blue, red over it, with index 3 transparent and frame 0 left in place, so
// it shows blue, green / blue, red.
const Gdiplus::ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
const std::vector<Gdiplus::ARGB> kFrame0 = {kRed, kGreen, kBlue, kWhite};
const std::vector<Gdiplus::ARGB> kFrame1 = {kBlue, kGreen, kBlue, kRed};   // (1, 0) shows frame 0 through

// The image data of one frame: minimum code size 2, each pixel sent as a
// clear code and its colour index, 3 bits per code, low bits first.
std::vector<BYTE> FrameData(std::initializer_list<int> indices)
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

std::vector<BYTE> TwoFrameGif()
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

std::vector<Gdiplus::ARGB> Pixels(const CGifDecoder& gif)
{
    const auto* p = reinterpret_cast<const Gdiplus::ARGB*>(gif.GetGifFrameBuffer());
    return std::vector<Gdiplus::ARGB>(p, p + gif.GetGifWidth() * gif.GetGifHeight());
}

class GifDecoderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&s_token, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }
    static ULONG_PTR s_token;
};
ULONG_PTR GifDecoderTest::s_token = 0;

} // namespace

TEST_F(GifDecoderTest, FramesInTurnBackToTheFirstAfterTheLast)
{
    const std::vector<BYTE> bytes = TwoFrameGif();
    CGifDecoder gif;
    ASSERT_TRUE(gif.LoadFromData(bytes.data(), (UINT)bytes.size()));
    ASSERT_EQ(gif.GetGifWidth(), 2);
    ASSERT_EQ(gif.GetGifHeight(), 2);
    EXPECT_EQ(gif.GetFrameCount(), 2);
    EXPECT_EQ(gif.GetCurFrameIndex(), 0);
    EXPECT_EQ(Pixels(gif), std::vector<Gdiplus::ARGB>(4, 0)) << "transparent before the first frame";
    BYTE* const buffer = gif.GetGifFrameBuffer();

    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame0);
    EXPECT_EQ(gif.GetCurFrameIndex(), 1);

    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame1);
    EXPECT_EQ(gif.GetCurFrameIndex(), 0) << "back at the start after the last frame";
    EXPECT_EQ(gif.GetGifFrameBuffer(), buffer) << "an image made over the buffer sees every frame";

    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame0);
}

TEST_F(GifDecoderTest, ResetAndSeekMoveOnlyTheIndex)
{
    const std::vector<BYTE> bytes = TwoFrameGif();
    CGifDecoder gif;
    ASSERT_TRUE(gif.LoadFromData(bytes.data(), (UINT)bytes.size()));
    ASSERT_TRUE(gif.DecNextFrame(true));
    EXPECT_EQ(gif.GetCurFrameIndex(), 1);
    EXPECT_EQ(Pixels(gif), std::vector<Gdiplus::ARGB>(4, 0)) << "a seek decodes nothing";
    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame1);

    gif.ResetGifFrameIndex();
    EXPECT_EQ(gif.GetCurFrameIndex(), 0);
    EXPECT_EQ(Pixels(gif), kFrame1) << "the reset leaves the shown frame";
    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame0);
}

TEST_F(GifDecoderTest, WhatIsNoGifLeavesTheDecoderEmpty)
{
    const std::vector<BYTE> bytes = TwoFrameGif();
    const std::vector<BYTE> header(bytes.begin(), bytes.begin() + 13);
    const BYTE noise[] = {1, 2, 3, 4, 5, 6, 7, 8};
    CGifDecoder gif;
    for (auto data : {std::vector<BYTE>(header), std::vector<BYTE>(std::begin(noise), std::end(noise))}) {
        ASSERT_TRUE(gif.LoadFromData(bytes.data(), (UINT)bytes.size()));
        EXPECT_FALSE(gif.LoadFromData(data.data(), (UINT)data.size()));
        EXPECT_FALSE(gif.IsLoaded());
        EXPECT_EQ(gif.GetGifFrameBuffer(), nullptr);
        EXPECT_EQ(gif.GetGifWidth(), 0);
        EXPECT_FALSE(gif.DecNextFrame(false));
    }
    EXPECT_FALSE(gif.LoadFromData(nullptr, 10));
    ASSERT_TRUE(gif.LoadFromData(bytes.data(), (UINT)bytes.size()));
    gif.Unload();
    EXPECT_FALSE(gif.IsLoaded());
    EXPECT_EQ(gif.GetCurFrameIndex(), 0);
}
