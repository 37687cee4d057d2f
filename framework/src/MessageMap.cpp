#include "MessageMap.h"
#include "Dc.h"
#include "Wnd.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = { { AfxMsgKind::End, 0, 0, 0, 0, nullptr, nullptr } };
    // A null base function ends the walk up the class chain.
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

static bool Matches(const AFX_MSGMAP_ENTRY& e, AfxMsgKind kind, UINT message, UINT code, UINT id)
{
    if (e.kind != kind)
        return false;
    switch (kind) {
    case AfxMsgKind::Window:
        return e.message == message;
    case AfxMsgKind::Command:
    case AfxMsgKind::Notify:
        // Commands and notifications match an inclusive id range, so an entry for one id has
        // firstId equal to lastId.
        return e.code == code && e.firstId <= id && id <= e.lastId;
    case AfxMsgKind::ReflectCommand:
    case AfxMsgKind::ReflectNotify:
        // Reflected messages are handled by the control that sent them, so the id need not be
        // compared.
        return e.code == code;
    default:
        return false;
    }
}

BOOL CCmdTarget::DispatchMsgMap(AfxMsgKind kind, UINT message, UINT code, UINT id, WPARAM wParam,
                                LPARAM lParam, LRESULT* result)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != AfxMsgKind::End; ++e) {
            // When the invoker returns FALSE the search goes on with later entries and then the
            // base classes, which lets a handler decline a message.
            if (Matches(*e, kind, message, code, id) && e->invoke(this, e->pfn, wParam, lParam, result))
                return TRUE;
        }
    }
    return FALSE;
}

// Each invoker turns the message parameters into the handler's arguments.
namespace afx_invoke {
namespace {
// The cast must name exactly the type the handler had when it was stored in the table; calling
// through another signature is undefined behaviour.
template <typename Fn> Fn As(AFX_PMSG pfn) { return reinterpret_cast<Fn>(pfn); }
void Store(LRESULT* result, LRESULT value) { if (result) *result = value; }
}  // namespace

BOOL CallVoid(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)()>(pfn))();
    Store(r, 0);
    return TRUE;
}

BOOL CallBoolWithDC(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM, LRESULT* r)
{
    Store(r, (t->*As<BOOL (CCmdTarget::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)w)));
    return TRUE;
}

BOOL CallVoidWithUintIntInt(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(UINT, int, int)>(pfn))((UINT)w, (short)LOWORD(l), (short)HIWORD(l));
    Store(r, 0);
    return TRUE;
}

BOOL CallVoidWithIntInt(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM l, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(int, int)>(pfn))((short)LOWORD(l), (short)HIWORD(l));
    Store(r, 0);
    return TRUE;
}

BOOL CallVoidWithBoolUint(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(BOOL, UINT)>(pfn))((BOOL)w, (UINT)l);
    Store(r, 0);
    return TRUE;
}

BOOL CallVoidWithUintPtr(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(UINT_PTR)>(pfn))((UINT_PTR)w);
    Store(r, 0);
    return TRUE;
}

BOOL CallVoidWithUintPoint(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(UINT, CPoint)>(pfn))((UINT)w, CPoint(l));
    Store(r, 0);
    return TRUE;
}

BOOL CallBoolWithUintShortPoint(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    Store(r, (t->*As<BOOL (CCmdTarget::*)(UINT, short, CPoint)>(pfn))(LOWORD(w), (short)HIWORD(w), CPoint(l)));
    return TRUE;
}

BOOL CallVoidWithUintUintUint(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(UINT, UINT, UINT)>(pfn))((UINT)w, LOWORD(l), HIWORD(l));
    Store(r, 0);
    return TRUE;
}

BOOL CallVoidWithWnd(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM, LRESULT* r)
{
    (t->*As<void (CCmdTarget::*)(CWnd*)>(pfn))(CWnd::FromHandle((HWND)w));
    Store(r, 0);
    return TRUE;
}

BOOL CallBoolWithWndUintUint(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    Store(r, (t->*As<BOOL (CCmdTarget::*)(CWnd*, UINT, UINT)>(pfn))(CWnd::FromHandle((HWND)w), LOWORD(l), HIWORD(l)));
    return TRUE;
}

BOOL CallIntWithCreateStruct(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM l, LRESULT* r)
{
    Store(r, (t->*As<int (CCmdTarget::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)l));
    return TRUE;
}

BOOL CallLresultWithWparamLparam(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM l, LRESULT* r)
{
    Store(r, (t->*As<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(pfn))(w, l));
    return TRUE;
}

BOOL CommandVoid(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM, LRESULT*)
{
    (t->*As<void (CCmdTarget::*)()>(pfn))();
    return TRUE;
}

BOOL CommandVoidWithId(CCmdTarget* t, AFX_PMSG pfn, WPARAM w, LPARAM, LRESULT*)
{
    (t->*As<void (CCmdTarget::*)(UINT)>(pfn))(LOWORD(w));
    return TRUE;
}

BOOL CommandBool(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM, LRESULT*)
{
    return (t->*As<BOOL (CCmdTarget::*)()>(pfn))();
}

BOOL NotifyVoid(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM l, LRESULT* r)
{
    LRESULT local = 0;
    (t->*As<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))((NMHDR*)l, r ? r : &local);
    return TRUE;
}

BOOL NotifyBool(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM l, LRESULT* r)
{
    LRESULT local = 0;
    return (t->*As<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))((NMHDR*)l, r ? r : &local);
}

BOOL NotifyBoolWithId(CCmdTarget* t, AFX_PMSG pfn, WPARAM, LPARAM l, LRESULT* r)
{
    LRESULT local = 0;
    NMHDR* nm = (NMHDR*)l;
    return (t->*As<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))((UINT)nm->idFrom, nm, r ? r : &local);
}
}  // namespace afx_invoke
