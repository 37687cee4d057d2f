// Run-time class records: CObject, CRuntimeClass and the DYNAMIC / DYNCREATE macros.
//
//   class CMyDlg : public CDialog { DECLARE_DYNAMIC(CMyDlg) ... };
//   IMPLEMENT_DYNAMIC(CMyDlg, CDialog)            // in the .cpp
//   pWnd->IsKindOf(RUNTIME_CLASS(CDialog));
//
// DYNCREATE classes can also be made by name: CRuntimeClass::CreateObject("CMyCtrl").
#pragma once
#include "FrameworkBase.h"

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();      // null unless the class is DYNCREATE
    const CRuntimeClass* m_pBaseClass;    // null for CObject

    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const;        // null unless DYNCREATE

    // Classes registered with IMPLEMENT_DYNCREATE, found by name.
    static const CRuntimeClass* FromName(LPCSTR className);
    static CObject* CreateObject(LPCSTR className);
};

// Adds a DYNCREATE class to the list that FromName searches.
struct CRuntimeClassRegistrar {
    explicit CRuntimeClassRegistrar(const CRuntimeClass* cls);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class_name), nullptr, RUNTIME_CLASS(base_class_name) }; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class_name), &class_name::CreateObject, RUNTIME_CLASS(base_class_name) }; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static CRuntimeClassRegistrar class_name##Registrar(RUNTIME_CLASS(class_name));
