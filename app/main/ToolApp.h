#pragma once
// The application object: loads the configuration, applies the language,
// prepares the framework and GDI+, and runs the main window modally.
#include "Framework.h"

class CVORN_Parm707KT05_RB37ToolApp : public CWinApp {
public:
    CVORN_Parm707KT05_RB37ToolApp();
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

// Registers the main dialog's window class "VORN_Parm707KT05_RB37Tool", a
// copy of the standard dialog class that template 1000 names.
BOOL RegisterMainDialogClass();

extern CVORN_Parm707KT05_RB37ToolApp theApp;
