#pragma once
// Doubles in dialog controls, shown with no more decimals than they need.
#include "Wnd.h"

// The fewest decimals, up to `maximum`, after which x shows no fraction. A
// value beyond the 32-bit signed range (or not a number) gives `maximum`.
int DecimalPlaces(double x, int maximum);

// Sets control `id` of the dialog to value with at most two decimals:
// 30 shows as "30", 30.5 as "30.5", 30.256 as "30.26", 30.996 as "31.00".
void SetDlgItemDouble(HWND dialog, int id, double value);
// The leading number of control `id`'s text (see NumberText.h), 0.0 without one.
double GetDlgItemDouble(HWND dialog, int id);

inline void SetDlgItemDouble(CWnd* dialog, int id, double value) { SetDlgItemDouble(dialog->GetSafeHwnd(), id, value); }
inline double GetDlgItemDouble(CWnd* dialog, int id) { return GetDlgItemDouble(dialog->GetSafeHwnd(), id); }
