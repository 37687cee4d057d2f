// The application framework: a small dialog-framework layer over Win32.
//
// What it is: the classes, macros and conventions that the tool's dialogs and
// controls are written in — an application object, CWnd objects bound to real
// windows with message maps and reflected notifications, dialogs from
// language-chosen templates with data exchange, wrappers of the standard and
// common controls, device contexts and GDI objects, a wide CString, the file
// dialog, and a seam that lets tests answer the windows that would block.
// Everything is a thin layer: the windows are real, the messages are the
// system's, and a handle is always at hand (m_hWnd, m_hDC, m_hObject).
//
// What it leaves out, on purpose: documents and views, frames, menus and
// command routing beyond the window that gets the command, command UI
// updates, OLE and control containers, serialisation, DDX/DDV other than
// DDX_Control, idle processing beyond freeing temporary wrappers, the
// registry and the restart manager (their set-up calls are accepted as
// no-ops), looks other than the native one (the shell and visual managers
// are stand-ins), ANSI builds and narrow CStrings, and permanent lookups
// of GDI wrappers by handle (FromHandle always gives a temporary one).
//
// Headers, one concern each:
//   CString.h       wide string with Windows printf semantics, LoadString
//   Geometry.h      CPoint, CSize, CRect
//   RuntimeClass.h  CObject, CRuntimeClass, DECLARE/IMPLEMENT_DYNAMIC/DYNCREATE
//   MessageMap.h    CCmdTarget, message-map macros, reflection
//   Wnd.h           CWnd
//   Dialog.h        CDialog, CDialogEx, DDX_Control, the modal loop
//   StdControls.h   CEdit, CButton, CStatic, CComboBox, CProgressCtrl
//   ListCtrl.h      CListCtrl, CHeaderCtrl
//   ToolTipCtrl.h   CToolTipCtrl
//   ImageList.h     CImageList
//   GdiObjects.h    CGdiObject, CPen, CBrush, CFont, CBitmap, CRgn
//   Dc.h            CDC, CPaintDC, CClientDC
//   CommonDialogs.h CFileDialog
//   ModalSeams.h    test seam for message boxes, file dialogs, folder browser
//   Language.h      the chosen UI language, resource lookup in it
//   WaitCursor.h    CWaitCursor
//   WinApp.h        CWinApp, AfxWinMain, AfxMessageBox, AfxRegisterClass, AfxSocketInit
//   ShellManager.h  CShellManager (stand-in)
//   VisualManager.h CMFCVisualManager, CMFCVisualManagerWindows, ControlBarCleanUp
#pragma once

#include "FrameworkBase.h"
#include "CString.h"
#include "Geometry.h"
#include "RuntimeClass.h"
#include "MessageMap.h"
#include "Wnd.h"
#include "GdiObjects.h"
#include "Dc.h"
#include "Dialog.h"
#include "StdControls.h"
#include "ImageList.h"
#include "ListCtrl.h"
#include "ToolTipCtrl.h"
#include "CommonDialogs.h"
#include "ModalSeams.h"
#include "Language.h"
#include "WaitCursor.h"
#include "WinApp.h"
#include "ShellManager.h"
#include "VisualManager.h"
