#include "GdiplusForTests.h"
#include "GifDecoder.h"
#include "TwoFrameGif.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace two_frame_gif;

// The buffer is read as width times height 32-bit pixels without row padding. The copy is a
// snapshot that later decoding can't change.
std::vector<Gdiplus::ARGB> Pixels(const CGifDecoder& gif)
{
    const auto* p = reinterpret_cast<const Gdiplus::ARGB*>(gif.GetGifFrameBuffer());
    return std::vector<Gdiplus::ARGB>(p, p + gif.GetGifWidth() * gif.GetGifHeight());
}

const bool kGdiplusForTheRun = AddGdiplusEnvironment();

class GifDecoderTest : public testing::Test {};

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
    // Kept to show that later frames are drawn into the same memory.
    BYTE* const buffer = gif.GetGifFrameBuffer();

    ASSERT_TRUE(gif.DecNextFrame(false));
    EXPECT_EQ(Pixels(gif), kFrame0);
    // The index names the frame that comes next, not the one shown: with frame 0 in the buffer it
    // is already 1.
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
    // With true the call only moves the index on. The next real decode therefore shows frame 1,
    // although frame 0 was never drawn.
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
    // The first 13 bytes are the GIF signature and screen description, so the data starts like a
    // GIF but holds no frame.
    const std::vector<BYTE> header(bytes.begin(), bytes.begin() + 13);
    const BYTE noise[] = {1, 2, 3, 4, 5, 6, 7, 8};
    CGifDecoder gif;
    for (auto data : {std::vector<BYTE>(header), std::vector<BYTE>(std::begin(noise), std::end(noise))}) {
        // A valid GIF is loaded first in each round, so the failed load must also drop what was
        // there before.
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

namespace {

const int kMaxSide = CGifDecoder::kMaxSide;

void PutWord(std::vector<BYTE>& gif, size_t at, int value)
{
    gif[at] = BYTE(value & 0xFF);
    gif[at + 1] = BYTE(value >> 8);
}

// Image data of pixels green pixels (colour 1), coded as FrameData does but
// in sub-blocks of at most 255 bytes.
std::vector<BYTE> GreenPixels(int pixels)
{
    const int clear = 4, end = 5, green = 1;
    std::vector<BYTE> packed;
    unsigned bits = 0, count = 0;
    auto put = [&](int code) {
        bits |= (unsigned)code << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(BYTE(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        put(clear);
        put(green);
    }
    put(end);
    if (count)
        packed.push_back(BYTE(bits));
    std::vector<BYTE> data = {2};
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t length = std::min<size_t>(255, packed.size() - at);
        data.push_back(BYTE(length));
        data.insert(data.end(), packed.begin() + at, packed.begin() + at + length);
    }
    data.push_back(0);
    return data;
}

// A GIF whose header claims a screen of screenWidth x screenHeight and whose
// one frame claims frameWidth x frameHeight; its pixel data is at most the
// screen's pixels, all green.
std::vector<BYTE> ClaimingGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
{
    std::vector<BYTE> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x81, 0, 0,
                             0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                             0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutWord(gif, 6, screenWidth);
    PutWord(gif, 8, screenHeight);
    PutWord(gif, 30, frameWidth);
    PutWord(gif, 32, frameHeight);
    const long long pixels = std::min<long long>((long long)screenWidth * screenHeight, kMaxSide);
    const std::vector<BYTE> data = GreenPixels((int)pixels);
    gif.insert(gif.end(), data.begin(), data.end());
    gif.push_back(0x3B);
    return gif;
}

} // namespace

// A header may claim a screen of up to 65535 x 65535 pixels (17 GB of frame
// buffer): beyond 16384 on a side the GIF is refused before a buffer is made.
TEST_F(GifDecoderTest, AGifClaimingMoreThan16384PixelsOnASideIsRefused)
{
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        bool loads;
        int width, height;
    } cases[] = {
        {"16384 wide", ClaimingGif(16384, 1, 16384, 1), true, 16384, 1},
        {"16384 high", ClaimingGif(1, 16384, 1, 16384), true, 1, 16384},
        {"screen 16385 wide", ClaimingGif(16385, 1, 1, 1), false, 0, 0},
        {"screen 16385 high", ClaimingGif(1, 16385, 1, 1), false, 0, 0},
        {"screen 65535 x 65535", ClaimingGif(65535, 65535, 1, 1), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGifDecoder gif;
        EXPECT_EQ(c.loads, gif.LoadFromData(c.bytes.data(), (UINT)c.bytes.size()) != FALSE);
        EXPECT_EQ(c.loads, gif.IsLoaded() != FALSE);
        EXPECT_EQ(c.loads, gif.GetGifFrameBuffer() != nullptr);
        EXPECT_EQ(c.width, gif.GetGifWidth());
        EXPECT_EQ(c.height, gif.GetGifHeight());
        if (c.loads) {
            EXPECT_TRUE(gif.DecNextFrame(false));
            EXPECT_EQ(0xFF00FF00u, *reinterpret_cast<const Gdiplus::ARGB*>(gif.GetGifFrameBuffer()));   // green
        }
    }
}
