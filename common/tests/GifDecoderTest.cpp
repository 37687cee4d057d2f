/*
 * Plays a 2 by 2 GIF with two frames through the decoder and compares the frame buffer with the
 * known pixels after each step. The decoder keeps an index of the next frame to decode, apart from
 * the frame shown in the buffer, and the tests check how each call moves one or the other. GDI+
 * has to be running for all of this, so the fixture starts it before the first test and shuts it
 * down after the last.
 */
#include "GifDecoder.h"
#include "TwoFrameGif.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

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
