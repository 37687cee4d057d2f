#pragma once
// CGifDecoder: the frames of an animated GIF, one at a time, as 32-bit ARGB
// pixels in a buffer of its own. Decoding is done by GDI+, which the process
// must have started before LoadFromData and keep started while a GIF is loaded.
//
// Frame position. GetCurFrameIndex is the index of the frame that the next
// DecNextFrame decodes: 0 after loading, after ResetGifFrameIndex and again
// after the last frame was decoded. So a caller that sees 0 after advancing
// has just shown the last frame; a reset followed by one more advance shows
// the first frame again.
//
// The frame buffer holds GetGifWidth x GetGifHeight pixels, rows top-down,
// stride width x 4, each pixel 0xAARRGGBB (PixelFormat32bppARGB). It stays at
// the same address from loading to unloading, so an image made over it shows
// each new frame; it is fully transparent until the first frame is decoded.
// Each frame is the whole picture as the GIF shows it at that moment (earlier
// frames composed under it as the GIF's disposal asks).
#include "VORN_CommonApi.h"

class VORN_COMMON_API CGifDecoder {
public:
    CGifDecoder();
    ~CGifDecoder();
    CGifDecoder(const CGifDecoder&) = delete;
    CGifDecoder& operator=(const CGifDecoder&) = delete;

    // The largest width and height of a GIF's screen (a frame buffer of at
    // most 1 GiB).
    static const int kMaxSide = 16384;

    // Loads a GIF from memory (the bytes are copied). FALSE, with the decoder
    // empty, when the data is not a GIF that can be decoded, or when the
    // screen its header claims is wider or higher than kMaxSide: that is
    // seen in the header's bytes, before anything is allocated for it.
    BOOL LoadFromData(const void* data, UINT size);
    // Frees the GIF and the frame buffer; the decoder is empty afterwards.
    void Unload();
    BOOL IsLoaded() const { return m_pImage != nullptr; }

    // Decodes the frame at the current index into the frame buffer (with
    // seekOnly, only moves on) and advances the index, back to 0 after the
    // last frame. FALSE, with nothing changed, when empty or when decoding fails.
    BOOL DecNextFrame(bool seekOnly);
    int GetCurFrameIndex() const { return m_nFrameIndex; }
    void ResetGifFrameIndex() { m_nFrameIndex = 0; }

    int GetFrameCount() const { return m_nFrameCount; }
    // NULL while empty.
    BYTE* GetGifFrameBuffer() const { return m_pFrameBuffer; }
    int GetGifWidth() const { return m_nWidth; }
    int GetGifHeight() const { return m_nHeight; }

private:
    struct Image;
    Image* m_pImage;
    BYTE* m_pFrameBuffer;
    int m_nWidth;
    int m_nHeight;
    int m_nFrameCount;
    int m_nFrameIndex;
};
