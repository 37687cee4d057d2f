#include "GifDecoder.h"

#include <objidl.h>
#include <gdiplus.h>

#include <new>
#include <string.h>

using namespace Gdiplus;

// GDI+ reads the image from its stream for as long as the image lives.
struct CGifDecoder::Image {
    IStream* stream = nullptr;
    Bitmap* bitmap = nullptr;
    ~Image()
    {
        // The bitmap goes first because it still uses the stream.
        delete bitmap;
        if (stream)
            stream->Release();
    }
};

namespace {

IStream* StreamOverCopy(const void* data, UINT size)
{
    // CreateStreamOnHGlobal needs a movable block.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return nullptr;
    void* bytes = ::GlobalLock(memory);
    memcpy(bytes, data, size);
    ::GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on the last Release. Only when the call
    // fails is it still ours to free.
    if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        ::GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// Whether the logical screen that the GIF's header claims, which the frames
// are composed on, is at most CGifDecoder::kMaxSide pixels on each side.
// Read from the bytes themselves, before anything is allocated for it.
bool ScreenWithinLimit(const BYTE* data, size_t size)
{
    if (size < 10)
        return true;   // too short to be a GIF: the decoder refuses it
    const int width = data[6] | (data[7] << 8);
    const int height = data[8] | (data[9] << 8);
    return width <= CGifDecoder::kMaxSide && height <= CGifDecoder::kMaxSide;
}

} // namespace

CGifDecoder::CGifDecoder()
    : m_pImage(nullptr), m_pFrameBuffer(nullptr), m_nWidth(0), m_nHeight(0), m_nFrameCount(0), m_nFrameIndex(0)
{
}

CGifDecoder::~CGifDecoder()
{
    Unload();
}

void CGifDecoder::Unload()
{
    delete m_pImage;
    m_pImage = nullptr;
    delete[] m_pFrameBuffer;
    m_pFrameBuffer = nullptr;
    m_nWidth = m_nHeight = m_nFrameCount = m_nFrameIndex = 0;
}

BOOL CGifDecoder::LoadFromData(const void* data, UINT size)
{
    Unload();
    if (!data || size == 0 || !ScreenWithinLimit(static_cast<const BYTE*>(data), size))
        return FALSE;
    Image* image = new (std::nothrow) Image;
    if (!image)
        return FALSE;
    image->stream = StreamOverCopy(data, size);
    if (image->stream)
        image->bitmap = Bitmap::FromStream(image->stream);
    GUID format = {};
    if (!image->bitmap || image->bitmap->GetLastStatus() != Ok || image->bitmap->GetRawFormat(&format) != Ok ||
        format != ImageFormatGIF) {
        delete image;
        return FALSE;
    }
    const int width = (int)image->bitmap->GetWidth();
    const int height = (int)image->bitmap->GetHeight();
    int frames = (int)image->bitmap->GetFrameCount(&FrameDimensionTime);
    if (frames < 1)
        frames = 1;   // a still GIF has no time dimension
    const size_t bytes = (size_t)width * (size_t)height * 4;
    BYTE* buffer = width > 0 && height > 0 ? new (std::nothrow) BYTE[bytes] : nullptr;
    if (!buffer) {
        delete image;
        return FALSE;
    }
    memset(buffer, 0, bytes);
    m_pImage = image;
    m_pFrameBuffer = buffer;
    m_nWidth = width;
    m_nHeight = height;
    m_nFrameCount = frames;
    m_nFrameIndex = 0;
    return TRUE;
}

BOOL CGifDecoder::DecNextFrame(bool seekOnly)
{
    if (!m_pImage)
        return FALSE;
    if (!seekOnly) {
        Bitmap* bitmap = m_pImage->bitmap;
        // A failure here or in LockBits returns before the index moves, so the next call tries the
        // same frame again.
        if (m_nFrameCount > 1 && bitmap->SelectActiveFrame(&FrameDimensionTime, (UINT)m_nFrameIndex) != Ok)
            return FALSE;
        // Locked with the decoder's own rows as the destination: GDI+ writes
        // the frame straight into the buffer.
        BitmapData rows = {};
        rows.Width = (UINT)m_nWidth;
        rows.Height = (UINT)m_nHeight;
        rows.Stride = m_nWidth * 4;
        rows.PixelFormat = PixelFormat32bppARGB;
        rows.Scan0 = m_pFrameBuffer;
        Rect whole(0, 0, m_nWidth, m_nHeight);
        if (bitmap->LockBits(&whole, ImageLockModeRead | ImageLockModeUserInputBuf, PixelFormat32bppARGB, &rows) != Ok)
            return FALSE;
        bitmap->UnlockBits(&rows);
    }
    // With three frames the index runs 0, 1, 2, 0. A seekOnly call comes straight here and leaves
    // the previous pixels in the buffer.
    m_nFrameIndex = (m_nFrameIndex + 1) % m_nFrameCount;
    return TRUE;
}
