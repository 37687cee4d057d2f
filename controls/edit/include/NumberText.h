#pragma once
// The leading number of a text, by a fixed grammar:
//   white space, optional sign, digits with at most one decimal point (at
//   least one digit), optional exponent (e or E, optional sign, digits).
// Reading stops at the first character that does not fit. Nothing else
// counts as a number: no "nan", "inf" or hexadecimal forms.
#include <windows.h>

#include <string>

// The value of the leading number; FALSE (and 0.0) when the text has none.
// A number too large for a double gives an infinity.
BOOL ParseLeadingNumber(LPCWSTR text, double* value);

// The leading number, or 0.0 when there is none.
double LeadingNumberOrZero(LPCWSTR text);

// The shortest text of this grammar that reads back as exactly x ("10" for
// 1e1, "45.5" for 45.50); an exponent only where plain digits would be
// longer. With asFloat, the shortest that reads back as the same float.
std::wstring ShortestNumberText(double x, bool asFloat = false);
