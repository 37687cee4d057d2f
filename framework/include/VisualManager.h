// The visual manager: which look the application's windows are drawn in.
// The framework has one look, the native one that the system draws, so the
// managers are stand-ins that only record the choice.
//
// CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows))
// makes the process's manager an object of that class (a class that is not
// a CMFCVisualManager is refused); GetInstance gives it (null before the
// first choice); ControlBarCleanUp deletes it at shut-down.
#pragma once
#include "RuntimeClass.h"

class CMFCVisualManager : public CObject {
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    CMFCVisualManager() = default;
    ~CMFCVisualManager() override = default;
    CMFCVisualManager(const CMFCVisualManager&) = delete;
    CMFCVisualManager& operator=(const CMFCVisualManager&) = delete;

    static BOOL SetDefaultManager(const CRuntimeClass* managerClass);
    static CMFCVisualManager* GetInstance();
};

// The native Windows look.
class CMFCVisualManagerWindows : public CMFCVisualManager {
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
};

// Frees what the visual manager set up (the manager object itself).
void ControlBarCleanUp();
