#include "NumberText.h"

#include <clocale>
#include <cstdlib>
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
        number += (point && *point) ? point : ".";
        ++p;
        while (IsDigit(*p)) {
            number += (char)*p++;
            ++digits;
        }
    }
    if (digits == 0)
        return FALSE;
    if (*p == L'e' || *p == L'E') {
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
