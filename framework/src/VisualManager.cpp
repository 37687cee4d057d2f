/*
 * Keeps one visual manager for the whole process. SetDefaultManager creates it from a run-time
 * class and destroys the one before, so pointers from GetInstance do not survive a change.
 * GetInstance returns null until a manager is set and after ControlBarCleanUp.
 */
#include "ShellManager.h"
#include "VisualManager.h"

#include <memory>

IMPLEMENT_DYNAMIC(CShellManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)

namespace {

std::unique_ptr<CMFCVisualManager>& Manager()
{
    static std::unique_ptr<CMFCVisualManager> manager;
    return manager;
}

}  // namespace

BOOL CMFCVisualManager::SetDefaultManager(const CRuntimeClass* managerClass)
{
    // This check is what makes the static_cast below valid.
    if (!managerClass || !managerClass->IsDerivedFrom(RUNTIME_CLASS(CMFCVisualManager)))
        return FALSE;
    CObject* object = managerClass->CreateObject();
    if (!object)
        return FALSE;
    Manager().reset(static_cast<CMFCVisualManager*>(object));
    return TRUE;
}

CMFCVisualManager* CMFCVisualManager::GetInstance() { return Manager().get(); }

void ControlBarCleanUp() { Manager().reset(); }
