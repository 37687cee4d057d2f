// Message maps: CCmdTarget and the BEGIN_MESSAGE_MAP / ON_... macros.
//
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_SIZE()                                   // void OnSize(UINT, int, int)
//       ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)           // void OnGo()
//       ON_CONTROL_RANGE(BN_CLICKED, 10, 19, &CMyDlg::OnPick)   // void OnPick(UINT id)
//       ON_NOTIFY(NM_CLICK, IDC_LIST, &CMyDlg::OnListClick)     // void f(NMHDR*, LRESULT*)
//       ON_MESSAGE(WM_APP, &CMyDlg::OnApp)             // LRESULT OnApp(WPARAM, LPARAM)
//   END_MESSAGE_MAP()
//
// Every handler must have exactly the signature shown beside its macro in
// this file; a wrong one does not compile. Lookup goes from the class's own
// map to its base's, first match wins. A message that no entry handles goes
// to the window's original procedure (CWnd::Default).
//
// Reflection: a parent offers WM_COMMAND, WM_NOTIFY and WM_DRAWITEM from a
// child control to the control's own CWnd first. ON_CONTROL_REFLECT and
// ON_NOTIFY_REFLECT consume the notification; the _EX forms pass it on to the
// parent when the handler returns FALSE.
#pragma once
#include "RuntimeClass.h"

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)();

enum class AfxMsgKind : unsigned char {
    End,             // terminates a map
    Window,          // any window message (ON_WM_..., ON_MESSAGE)
    Command,         // WM_COMMAND by notification code and control id range
    Notify,          // WM_NOTIFY by code and id range
    ReflectCommand,  // WM_COMMAND reflected to the control that sent it
    ReflectNotify,   // WM_NOTIFY reflected to the control that sent it
};

// Calls one handler; returns TRUE when the message counts as handled.
typedef BOOL (*AFX_MSG_INVOKER)(CCmdTarget* target, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam,
                                LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    AfxMsgKind kind;
    UINT message;   // Window entries
    UINT code;      // Command / Notify entries: notification code
    UINT firstId;   // Command / Notify entries: id range
    UINT lastId;
    AFX_MSG_INVOKER invoke;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
public:
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs the first matching entry of this object's maps (most derived
    // first) whose handler reports the message handled.
    BOOL DispatchMsgMap(AfxMsgKind kind, UINT message, UINT code, UINT id, WPARAM wParam,
                        LPARAM lParam, LRESULT* result);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP() \
            { AfxMsgKind::End, 0, 0, 0, 0, nullptr, nullptr } \
        }; \
        static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, &entries[0] }; \
        return &map; \
    }

// The handler pointer, checked against the signature the entry expects.
#define AFX_MSG_FN(signature, memberFxn) \
    reinterpret_cast<AFX_PMSG>(static_cast<signature>(memberFxn))

namespace afx_invoke {
BOOL CallVoid(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);                   // void f()
BOOL CallBoolWithDC(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);             // BOOL f(CDC*)
BOOL CallVoidWithUintIntInt(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);     // void f(UINT, int, int)
BOOL CallVoidWithIntInt(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);         // void f(int, int)
BOOL CallVoidWithBoolUint(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);       // void f(BOOL, UINT)
BOOL CallVoidWithUintPtr(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);        // void f(UINT_PTR)
BOOL CallVoidWithUintPoint(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);      // void f(UINT, CPoint)
BOOL CallBoolWithUintShortPoint(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*); // BOOL f(UINT, short, CPoint)
BOOL CallVoidWithUintUintUint(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);   // void f(UINT, UINT, UINT)
BOOL CallVoidWithWnd(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);            // void f(CWnd*)
BOOL CallBoolWithWndUintUint(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);    // BOOL f(CWnd*, UINT, UINT)
BOOL CallIntWithCreateStruct(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);    // int f(LPCREATESTRUCT)
BOOL CallLresultWithWparamLparam(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);// LRESULT f(WPARAM, LPARAM)
BOOL CommandVoid(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);                // void f()
BOOL CommandVoidWithId(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);          // void f(UINT id)
BOOL CommandBool(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);                // BOOL f()
BOOL NotifyVoid(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);                 // void f(NMHDR*, LRESULT*)
BOOL NotifyBool(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);                 // BOOL f(NMHDR*, LRESULT*)
BOOL NotifyBoolWithId(CCmdTarget*, AFX_PMSG, WPARAM, LPARAM, LRESULT*);           // BOOL f(UINT id, NMHDR*, LRESULT*)
}  // namespace afx_invoke

#define AFX_WM_ENTRY(msg, invoker, signature, fn) \
    { AfxMsgKind::Window, msg, 0, 0, 0, &afx_invoke::invoker, AFX_MSG_FN(signature, &ThisClass::fn) },

// Window messages; the handler names are fixed, as in the comments.
#define ON_WM_CREATE()         AFX_WM_ENTRY(WM_CREATE, CallIntWithCreateStruct, int (CCmdTarget::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY()        AFX_WM_ENTRY(WM_DESTROY, CallVoid, void (CCmdTarget::*)(), OnDestroy)
#define ON_WM_CLOSE()          AFX_WM_ENTRY(WM_CLOSE, CallVoid, void (CCmdTarget::*)(), OnClose)
#define ON_WM_PAINT()          AFX_WM_ENTRY(WM_PAINT, CallVoid, void (CCmdTarget::*)(), OnPaint)
#define ON_WM_ERASEBKGND()     AFX_WM_ENTRY(WM_ERASEBKGND, CallBoolWithDC, BOOL (CCmdTarget::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE()           AFX_WM_ENTRY(WM_SIZE, CallVoidWithUintIntInt, void (CCmdTarget::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE()           AFX_WM_ENTRY(WM_MOVE, CallVoidWithIntInt, void (CCmdTarget::*)(int, int), OnMove)
#define ON_WM_SHOWWINDOW()     AFX_WM_ENTRY(WM_SHOWWINDOW, CallVoidWithBoolUint, void (CCmdTarget::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_TIMER()          AFX_WM_ENTRY(WM_TIMER, CallVoidWithUintPtr, void (CCmdTarget::*)(UINT_PTR), OnTimer)
#define ON_WM_LBUTTONDOWN()    AFX_WM_ENTRY(WM_LBUTTONDOWN, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()      AFX_WM_ENTRY(WM_LBUTTONUP, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()  AFX_WM_ENTRY(WM_LBUTTONDBLCLK, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()    AFX_WM_ENTRY(WM_RBUTTONDOWN, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()      AFX_WM_ENTRY(WM_RBUTTONUP, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE()      AFX_WM_ENTRY(WM_MOUSEMOVE, CallVoidWithUintPoint, void (CCmdTarget::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSELEAVE()     AFX_WM_ENTRY(WM_MOUSELEAVE, CallVoid, void (CCmdTarget::*)(), OnMouseLeave)
// OnMouseWheel(flags, delta, point): point in screen coordinates, as the message has it.
#define ON_WM_MOUSEWHEEL()     AFX_WM_ENTRY(WM_MOUSEWHEEL, CallBoolWithUintShortPoint, BOOL (CCmdTarget::*)(UINT, short, CPoint), OnMouseWheel)
// OnChar / OnKeyDown(char, repeat count, flags = high word of lParam).
#define ON_WM_CHAR()           AFX_WM_ENTRY(WM_CHAR, CallVoidWithUintUintUint, void (CCmdTarget::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_KEYDOWN()        AFX_WM_ENTRY(WM_KEYDOWN, CallVoidWithUintUintUint, void (CCmdTarget::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KILLFOCUS()      AFX_WM_ENTRY(WM_KILLFOCUS, CallVoidWithWnd, void (CCmdTarget::*)(CWnd*), OnKillFocus)
#define ON_WM_SETCURSOR()      AFX_WM_ENTRY(WM_SETCURSOR, CallBoolWithWndUintUint, BOOL (CCmdTarget::*)(CWnd*, UINT, UINT), OnSetCursor)
// A top-level window also passes WM_SYSCOLORCHANGE on to all its descendants.
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, CallVoid, void (CCmdTarget::*)(), OnSysColorChange)

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    { AfxMsgKind::Window, message, 0, 0, 0, &afx_invoke::CallLresultWithWparamLparam, \
      AFX_MSG_FN(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), memberFxn) },

// WM_COMMAND. ON_COMMAND matches notification code 0 (menu, accelerator,
// BN_CLICKED); void memberFxn().
#define ON_COMMAND(id, memberFxn) \
    { AfxMsgKind::Command, 0, 0, id, id, &afx_invoke::CommandVoid, AFX_MSG_FN(void (CCmdTarget::*)(), memberFxn) },
#define ON_CONTROL(code, id, memberFxn) \
    { AfxMsgKind::Command, 0, code, id, id, &afx_invoke::CommandVoid, AFX_MSG_FN(void (CCmdTarget::*)(), memberFxn) },
// void memberFxn(UINT id)
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn) \
    { AfxMsgKind::Command, 0, code, firstId, lastId, &afx_invoke::CommandVoidWithId, \
      AFX_MSG_FN(void (CCmdTarget::*)(UINT), memberFxn) },
#define ON_BN_CLICKED(id, memberFxn)   ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)    ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)   ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)  ON_CONTROL(CBN_DROPDOWN, id, memberFxn)

// WM_NOTIFY, matched on NMHDR::code and NMHDR::idFrom.
// void memberFxn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) \
    { AfxMsgKind::Notify, 0, (UINT)(code), id, id, &afx_invoke::NotifyVoid, \
      AFX_MSG_FN(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn) },
// BOOL memberFxn(UINT id, NMHDR*, LRESULT*): FALSE lets later entries and
// the default processing have the notification.
#define ON_NOTIFY_EX_RANGE(code, firstId, lastId, memberFxn) \
    { AfxMsgKind::Notify, 0, (UINT)(code), firstId, lastId, &afx_invoke::NotifyBoolWithId, \
      AFX_MSG_FN(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn) },

// Reflected to the control that sent them (see the top of this file).
// void memberFxn(NMHDR*, LRESULT*): the parent never sees the notification.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    { AfxMsgKind::ReflectNotify, 0, (UINT)(code), 0, 0, &afx_invoke::NotifyVoid, \
      AFX_MSG_FN(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn) },
// BOOL memberFxn(NMHDR*, LRESULT*): TRUE keeps it from the parent.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    { AfxMsgKind::ReflectNotify, 0, (UINT)(code), 0, 0, &afx_invoke::NotifyBool, \
      AFX_MSG_FN(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn) },
// void memberFxn(): the parent never sees the notification.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    { AfxMsgKind::ReflectCommand, 0, code, 0, 0, &afx_invoke::CommandVoid, \
      AFX_MSG_FN(void (CCmdTarget::*)(), memberFxn) },
// BOOL memberFxn(): TRUE keeps it from the parent.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    { AfxMsgKind::ReflectCommand, 0, code, 0, 0, &afx_invoke::CommandBool, \
      AFX_MSG_FN(BOOL (CCmdTarget::*)(), memberFxn) },
