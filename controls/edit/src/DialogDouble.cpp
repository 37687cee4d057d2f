#include "DialogDouble.h"

#include "NumberText.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Truncation to a 32-bit signed integer as the processor does it: a value
// that does not fit gives the "indefinite" INT_MIN.
int TruncateToInt32(double x)
{
    if (x > -2147483649.0 && x < 2147483648.0)
        return (int)x;
    return INT_MIN;
}

// The decimals allowed by a "%.Nf" pattern.
int DecimalsOfPattern(const wchar_t* pattern)
{
    const wchar_t* point = wcschr(pattern, L'.');
    return point ? _wtoi(point + 1) : 0;
}

}  // namespace

int DecimalPlaces(double x, int maximum)
{
    const double threshold = 1.0 / std::pow(10.0, maximum);
    for (int n = 0; n < maximum; ++n) {
        const double f = std::fabs(x - TruncateToInt32(x));
        if (f < 0.01 && f < threshold)
            return n;
        x = f * 10;
    }
    return maximum;
}

void SetDlgItemDouble(HWND dialog, int id, double value)
{
    const int decimals = DecimalPlaces(value, DecimalsOfPattern(L"%.2f"));
    wchar_t pattern[16];
    _snwprintf(pattern, 16, L"%%.%df", decimals);
    pattern[15] = 0;
    wchar_t text[512];
    _snwprintf(text, 512, pattern, value);
    text[511] = 0;
    ::SetDlgItemTextW(dialog, id, text);
}

double GetDlgItemDouble(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    const int length = control ? ::GetWindowTextLengthW(control) : 0;
    std::vector<wchar_t> text(length + 1, 0);
    if (control)
        ::GetWindowTextW(control, text.data(), length + 1);
    return LeadingNumberOrZero(text.data());
}
