/*
 * Converts between text and doubles so that both directions agree. Parsing copies the characters
 * that fit the grammar into an ASCII string and leaves the arithmetic to strtod. Printing tries
 * ever more digits and sends each candidate back through the parser until the value matches.
 */
#include "NumberText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

BOOL ParseLeadingNumber(LPCWSTR text, double* value)
{
    if (value)
        *value = 0.0;
    if (!text)
        return FALSE;
    const wchar_t* p = text;
    while (*p && std::iswspace(*p))
        ++p;

    // The number in plain ASCII, with the C runtime's decimal point.
    std::string number;
    if (*p == L'+' || *p == L'-')
        number += (char)*p++;
    int digits = 0;
    while (IsDigit(*p)) {
        number += (char)*p++;
        ++digits;
    }
    if (*p == L'.') {
        const char* point = std::localeconv()->decimal_point;
        // strtod expects the locale's decimal point, while the field's text uses '.'.
        number += (point && *point) ? point : ".";
        ++p;
        while (IsDigit(*p)) {
            number += (char)*p++;
            ++digits;
        }
    }
    // "-" and "." end here; ".5" and "5." are numbers.
    if (digits == 0)
        return FALSE;
    if (*p == L'e' || *p == L'E') {
        // Looks ahead with q, so that an exponent without digits is left out: "5e+" reads as 5.
        const wchar_t* q = p + 1;
        std::string exponent = "e";
        if (*q == L'+' || *q == L'-')
            exponent += (char)*q++;
        if (IsDigit(*q)) {
            while (IsDigit(*q))
                exponent += (char)*q++;
            number += exponent;
        }
    }
    if (value)
        *value = std::strtod(number.c_str(), nullptr);
    return TRUE;
}

double LeadingNumberOrZero(LPCWSTR text)
{
    double value = 0.0;
    ParseLeadingNumber(text, &value);
    return value;
}

namespace {

bool ReadsBackAs(const std::wstring& text, double x, bool asFloat)
{
    double back = 0.0;
    if (!ParseLeadingNumber(text.c_str(), &back))
        return false;
    return asFloat ? (float)back == (float)x : back == x;
}

std::wstring Printed(const wchar_t* pattern, int digits, double x)
{
    wchar_t buffer[400];
    std::swprintf(buffer, 400, pattern, digits, x);
    buffer[399] = 0;
    std::wstring text = buffer;
    const char* point = std::localeconv()->decimal_point;
    const wchar_t localPoint = (point && *point) ? (wchar_t)(unsigned char)*point : L'.';
    for (wchar_t& c : text)
        if (c == localPoint)
            c = L'.';
    return text;
}

}  // namespace

std::wstring ShortestNumberText(double x, bool asFloat)
{
    // Nine significant digits identify any finite float, 17 any double, so the search can stop
    // there.
    const int longest = asFloat ? 9 : 17;
    int digits = 1;
    while (digits < longest && !ReadsBackAs(Printed(L"%.*e", digits - 1, x), x, asFloat))
        ++digits;
    const std::wstring scientific = Printed(L"%.*e", digits - 1, x);
    // The same digits without an exponent, where that stays readable.
    const size_t e = scientific.find(L'e');
    const int exponent = e == std::wstring::npos ? 0 : std::wcstol(scientific.c_str() + e + 1, nullptr, 10);
    if (std::isfinite(x) && exponent >= -6 && exponent <= 20) {
        // 45.5 needs three digits, "4.55e+01"; with exponent 1 that leaves 3 - 1 - 1 = 1 decimal,
        // "45.5". 1e21 lies outside the range and stays scientific.
        const std::wstring plain = Printed(L"%.*f", std::max(0, digits - 1 - exponent), x);
        if (ReadsBackAs(plain, x, asFloat))
            return plain;
    }
    return scientific;
}
