// CResourceManager: where layout files are found. Skin folders are relative
// to the resource path, by default the executable's folder. A process-wide
// instance, freed by Release.
#pragma once
#include "UIString.h"

namespace DuiLib {

class CResourceManager {
public:
    static CResourceManager* GetInstance();
    void Release();

    CDuiString GetResourcePath() const;
    void SetResourcePath(LPCWSTR path);
    // resource path \ folder \ file
    CDuiString GetSkinFilePath(LPCWSTR folder, LPCWSTR file) const;

private:
    CResourceManager();
    CDuiString m_sResourcePath;
};

}  // namespace DuiLib
