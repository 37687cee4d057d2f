/*
 * Converts text to a number of the requested type and accepts it only if the whole trimmed text is
 * a valid number in range. The syntax is checked by hand first, then the range, and out is written
 * only on success. The integer cases share ParseInteger, which yields sign and magnitude
 * separately and leaves the exact limits to its caller.
 */
#include "ValueConvert.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal digits with an optional sign into a 64-bit magnitude; false on
// anything else or on more than fits.
bool ParseInteger(const std::string& s, bool allowHex, bool& negative, unsigned long long& magnitude)
{
    size_t i = 0;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    magnitude = 0;
    // Hex needs a digit after the prefix and no minus sign. "0x" and "-0x10" fall through to the
    // decimal loop, which rejects the x, while "+0x10" gives 16.
    if (allowHex && !negative && s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        for (; i < s.size(); ++i) {
            int d = HexDigit(s[i]);
            // Testing before the multiplication keeps the 64-bit magnitude from overflowing
            // however many digits follow.
            if (d < 0 || magnitude > 0xFFFFFFFFull)
                return false;
            magnitude = magnitude * 16 + static_cast<unsigned>(d);
        }
        return magnitude <= 0xFFFFFFFFull;
    }
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i) {
        // This looser limit only guards the multiplication. The result may still be wider than 32
        // bits, so callers must test it themselves.
        if (!IsDigit(s[i]) || magnitude > 0xFFFFFFFFFull)
            return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}

// sign, digits with at most one point (at least one digit), optional exponent.
bool IsDecimalNumber(const std::string& s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and a lone "."
    // does not.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++exponentDigits; }
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over fails the match. This also keeps out forms that strtod would take, such
    // as "inf", "nan" and "0x1".
    return i == s.size();
}

} // namespace

VORN_COMMON_C BOOL DigtalStringToValue(const char* text, int length, void* out, int type)
{
    if (!text || !out || length <= 0)
        return FALSE;
    // Stops at length or at the first zero, so the text need not be terminated.
    size_t n = 0;
    while (n < static_cast<size_t>(length) && text[n])
        ++n;
    size_t begin = 0, end = n;
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end)
        return FALSE;
    std::string s(text + begin, end - begin);

    switch (type) {
    // Both types write a full int, and a flag may hold any int value, not just 0 or 1.
    case VALUE_TYPE_FLAG:
    case VALUE_TYPE_INT32: {
        bool negative;
        unsigned long long magnitude;
        if (!ParseInteger(s, false, negative, magnitude))
            return FALSE;
        // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is
        // not.
        if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull)
            return FALSE;
        // The negation is done in 64 bits because a magnitude of 2147483648 does not fit an int.
        long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        *static_cast<int*>(out) = static_cast<int>(value);
        return TRUE;
    }
    case VALUE_TYPE_UINT32: {
        bool negative;
        unsigned long long magnitude;
        // A minus sign is refused whatever follows, so "-0" fails too.
        if (!ParseInteger(s, true, negative, magnitude) || negative || magnitude > 0xFFFFFFFFull)
            return FALSE;
        *static_cast<unsigned int*>(out) = static_cast<unsigned int>(magnitude);
        return TRUE;
    }
    case VALUE_TYPE_DOUBLE: {
        if (!IsDecimalNumber(s))
            return FALSE;
        char* stop = nullptr;
        double value = strtod(s.c_str(), &stop);
        // A number too large for a double, such as "1e999", comes back as infinity and is refused.
        if (!stop || *stop || !isfinite(value))
            return FALSE;
        *static_cast<double*>(out) = value;
        return TRUE;
    }
    default:
        return FALSE;
    }
}
