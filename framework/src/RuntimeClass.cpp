/*
 * Provides run-time type checks and object creation by class name. Class descriptors form a chain
 * through their base pointers, and registrar objects add them to one process-wide list that name
 * lookups search.
 */
#include "RuntimeClass.h"

#include <cstring>
#include <vector>

namespace {
std::vector<const CRuntimeClass*>& Registry()
{
    // Created on first use, so registrars that run during static initialisation of other source
    // files find a ready list.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
}  // namespace

const CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), nullptr, nullptr };

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // A class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const
{
    // Classes without a creation function give null.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
    if (!className)
        return nullptr;
    // The comparison is case-sensitive, and the first class registered under a name wins.
    for (const CRuntimeClass* c : Registry())
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CRuntimeClassRegistrar::CRuntimeClassRegistrar(const CRuntimeClass* cls) { Registry().push_back(cls); }
