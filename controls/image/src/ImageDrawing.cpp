// Drawing text, images, rectangles and polygons on a caller's graphics object.
#include "ImageApiInternal.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// Draws the source part (sx, sy, sw, sh) at (dx, dy, dw, dh).
void DrawPart(Graphics* graphics, Bitmap* image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
              const ImageAttributes* attributes = nullptr)
{
    // UnitPixel makes the source numbers count image pixels, whatever resolution the image
    // records. Null attributes draw the colours unchanged.
    graphics->DrawImage(image, Rect(dx, dy, dw, dh), sx, sy, sw, sh, UnitPixel, attributes);
}

} // namespace

GDIPLUS_IMAGE_API int Gdiplus_GetStringFormat(int languageId)
{
    // Just the low word is compared, and as a whole: the two listed ids give the right-to-left
    // flag and any other value gives 0, which sets no format flag.
    const WORD language = LOWORD(languageId);
    return (language == 0x0401 || language == 0x040D) ? StringFormatFlagsDirectionRightToLeft : 0;
}

GDIPLUS_IMAGE_API void Gdiplus_DrawText(Graphics* graphics, const wchar_t* text, const RectF* layout,
                                        const Color* color, const StringFormat* format, const Font* font)
{
    // Empty text returns here, before the rendering hint below is touched.
    if (!graphics || !text || !*text || !layout || !color)
        return;
    SolidBrush brush(*color);
    // The hint belongs to the caller's graphics object and is not put back, so it also applies to
    // text the caller draws there later.
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    // A length of -1 tells GDI+ that the text ends at its terminating null.
    graphics->DrawString(text, -1, font, *layout, format, &brush);
}

GDIPLUS_IMAGE_API void Gdiplus_DrawBitmap(Graphics* graphics, const RECT* target, Bitmap* image, const RECT* source,
                                          int mode)
{
    if (!graphics || !target || !image)
        return;
    int imageWidth = 0, imageHeight = 0;
    // The image is asked for its size just when no source rectangle is given. With a source, both
    // sizes are still 0 when they reach SourceRect.
    if (!source && !image_api::GetImageSize(image, &imageWidth, &imageHeight))
        return;
    const image_api::PixelRect s = image_api::SourceRect(source, imageWidth, imageHeight);
    const int left = target->left;
    const int top = target->top;
    const int dw = target->right - target->left;
    const int dh = target->bottom - target->top;
    // Nothing to draw from or into; also keeps the ratios below finite.
    if (s.width < 1 || s.height < 1 || dw < 1 || dh < 1)
        return;
    // Source pixels per target pixel on each axis: a 400 x 300 source on a 100 x 100 target gives
    // rx = 4 and ry = 3.
    const double rx = double(s.width) / dw;
    const double ry = double(s.height) / dh;

    switch (mode) {
    case 0: {
        const double k = std::min(rx, ry);
        const int pw = std::min(s.width, int(s.width / k));
        const int ph = std::min(s.height, int(s.height / k));
        DrawPart(graphics, image, s.x + (s.width - pw) / 2, s.y + (s.height - ph) / 2, pw, ph, left, top, dw, dh);
        break;
    }
    case 1: {
        // Dividing by the larger ratio fits the whole source inside the target with its
        // proportions kept. 400 x 300 into 100 x 100 gives k = 4 and a 100 x 75 picture, moved
        // down by (100 - 75) / 2 = 12. The strips beside it are left as they were.
        const double k = std::max(rx, ry);
        const int w = int(s.width / k);
        const int h = int(s.height / k);
        DrawPart(graphics, image, s.x, s.y, s.width, s.height, left + (std::max(w, dw) - w) / 2,
                 top + (std::max(h, dh) - h) / 2, w, h);
        break;
    }
    case 2: {
        // Every cell gets the whole source, so the cut-short edge cells show it squeezed.
        const int columns = (dw + s.width - 1) / s.width;
        // Rounds up so that a partly covered last row still counts: a target 250 high and a source
        // 100 high give (250 + 99) / 100 = 3 rows.
        const int rows = (dh + s.height - 1) / s.height;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int x = c * s.width;
                const int y = r * s.height;
                // The target size is cut at the target's edge. With dw = 250 and a source 100
                // wide, the third cell starts at 200 and is min(300, 250) - 200 = 50 wide.
                DrawPart(graphics, image, s.x, s.y, s.width, s.height, left + x, top + y,
                         std::min(x + s.width, dw) - x, std::min(y + s.height, dh) - y);
            }
        }
        break;
    }
    case 3: {
        // Draws 1:1 and centres each axis on its own. A source 300 wide on a target 200 wide shows
        // its columns 50 to 249, while one 100 wide is drawn whole, 50 pixels in from the left.
        const int w = std::min(s.width, dw);
        const int h = std::min(s.height, dh);
        const int sx = s.width > dw ? s.x + (s.width - dw) / 2 : s.x;
        const int sy = s.height > dh ? s.y + (s.height - dh) / 2 : s.y;
        const int dx = s.width <= dw ? left + (dw - s.width) / 2 : left;
        const int dy = s.height <= dh ? top + (dh - s.height) / 2 : top;
        DrawPart(graphics, image, sx, sy, w, h, dx, dy, w, h);
        break;
    }
    // Any other mode stretches the source over the whole target, without keeping its proportions.
    default:
        DrawPart(graphics, image, s.x, s.y, s.width, s.height, left, top, dw, dh);
        break;
    }
}

GDIPLUS_IMAGE_API void Gdiplus_DrawAlphaBitmap(Graphics* graphics, const RECT* target, Bitmap* image,
                                               const RECT* source, BOOL stretch, BYTE alpha)
{
    if (!graphics || !target || !image)
        return;
    int imageWidth = 0, imageHeight = 0;
    if (!source && !image_api::GetImageSize(image, &imageWidth, &imageHeight))
        return;
    const image_api::PixelRect s = image_api::SourceRect(source, imageWidth, imageHeight);
    const int dw = target->right - target->left;
    const int dh = target->bottom - target->top;

    // The fourth diagonal entry multiplies each pixel's own alpha, so transparent parts stay
    // transparent. An alpha of 128 gives a factor of 0.5, and the colour channels keep a factor of
    // 1.
    ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, alpha / 256.0f, 0},
                           {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    if (stretch) {
        DrawPart(graphics, image, s.x, s.y, s.width, s.height, target->left, target->top, dw, dh, &attributes);
    } else {
        // Without stretching, the part is drawn 1:1 and centred in the target. A source larger
        // than the target is cut from its top left corner, not from its centre as in mode 3 of
        // Gdiplus_DrawBitmap.
        const int w = std::min(dw, s.width);
        const int h = std::min(dh, s.height);
        DrawPart(graphics, image, s.x, s.y, w, h, target->left + (dw - w) / 2, target->top + (dh - h) / 2, w, h,
                 &attributes);
    }
}

GDIPLUS_IMAGE_API void Gdiplus_FillRect(Graphics* graphics, const RECT* rect, const Brush* brush)
{
    if (!graphics || !rect || !brush)
        return;
    // The casts to INT choose the integer overload; plain LONG values would be ambiguous between
    // INT and REAL.
    graphics->FillRectangle(brush, static_cast<INT>(rect->left), static_cast<INT>(rect->top),
                            static_cast<INT>(rect->right - rect->left), static_cast<INT>(rect->bottom - rect->top));
}

GDIPLUS_IMAGE_API void Gdiplus_FillPolygon(Graphics* graphics, const Point* points, int count, const Brush* brush)
{
    if (!graphics || !points || !brush)
        return;
    // Alternate filling follows the even-odd rule: an area enclosed twice by a self-crossing
    // outline, such as the middle of a five-pointed star, stays unfilled.
    graphics->FillPolygon(brush, points, count, FillModeAlternate);
}

GDIPLUS_IMAGE_API void Gdiplus_DrawRect(Graphics* graphics, const RECT* rect, ARGB color, float penWidth)
{
    if (!graphics || !rect)
        return;
    Pen pen(Color(color), penWidth);
    // GDI+ draws the right and bottom lines at x + width and y + height, so the size is reduced by
    // the pen width. With a pen of 1, a rectangle from 0 to 10 gets lines at 0 and 9, inside the
    // exclusive right edge of the RECT.
    graphics->DrawRectangle(&pen, REAL(rect->left), REAL(rect->top), REAL(rect->right - rect->left) - penWidth,
                            REAL(rect->bottom - rect->top) - penWidth);
}
