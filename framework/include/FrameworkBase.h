// Common includes and small definitions shared by every header of the framework.
#pragma once

#ifndef UNICODE
#error "The framework is built for UNICODE only"
#endif

#include <windows.h>
#include <commctrl.h>

// windowsx.h defines a macro of this name, which CWnd uses as a member.
#ifdef SubclassWindow
#undef SubclassWindow
#endif

// Marks a message handler in a class declaration; it expands to nothing.
#define afx_msg

class CObject;
class CCmdTarget;
class CWnd;
class CDC;
class CGdiObject;
class CFont;
class CBitmap;
class CString;
