#pragma once
// The colour label's caption split into lines, each line's measured height
// and its top, kept with what they were worked out from: the text, the font
// (its generation in the label's font cache), the layout rectangle, the line
// spacing and the line alignment. A paint whose inputs all match draws the
// lines kept; any difference splits and measures again.
#include <string>
#include <utility>
#include <vector>

struct CaptionLinesKey {
    std::wstring text;
    unsigned fontGeneration = 0;
    float left = 0, top = 0, width = 0, height = 0;
    int lineSpacing = 0;
    int lineAlignment = 0;

    bool operator==(const CaptionLinesKey& other) const
    {
        return text == other.text && fontGeneration == other.fontGeneration && left == other.left &&
               top == other.top && width == other.width && height == other.height &&
               lineSpacing == other.lineSpacing && lineAlignment == other.lineAlignment;
    }
};

struct CaptionLines {
    std::vector<std::wstring> pieces;
    std::vector<float> heights;
    std::vector<float> tops;
};

class CCaptionLinesCache {
public:
    // The lines kept for key, or NULL when they were worked out from something else.
    const CaptionLines* Find(const CaptionLinesKey& key) const { return m_bValid && key == m_key ? &m_lines : nullptr; }
    const CaptionLines& Keep(const CaptionLinesKey& key, CaptionLines lines)
    {
        m_key = key;
        m_lines = std::move(lines);
        m_bValid = true;
        return m_lines;
    }
    void Clear() { m_bValid = false; }

private:
    bool m_bValid = false;
    CaptionLinesKey m_key;
    CaptionLines m_lines;
};
