// CShellManager: the application's shell helper. A stand-in: the tool asks
// nothing of the shell through it; start-up creates one and shut-down
// deletes it, and that is all it is for.
#pragma once
#include "RuntimeClass.h"

class CShellManager : public CObject {
    DECLARE_DYNAMIC(CShellManager)
public:
    CShellManager() = default;
    ~CShellManager() override = default;
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;
};
