// CRichEditUI: a multi-line rich edit used as a log: text is appended at the
// end, the box may be read-only for the user.
#pragma once
#include "UIControl.h"

namespace DuiLib {

class CRichEditUI : public CControlUI {
public:
    LPCWSTR GetClass() const override { return L"RichEditUI"; }

    CDuiString GetText() const override;
    void SetText(LPCWSTR text) override;
    // Appends text at the end; works while the box is read-only.
    void AppendText(LPCWSTR text, bool canUndo = false);
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly = true);
    void SetSelAll();
    // Deletes the selection (refused by a read-only box).
    void Clear();
    int GetLineCount() const;
    void LineScroll(int lines, int chars = 0);
    // Brings the end of the text into view.
    void EndDown();

    // readonly true|false, then the control's own attributes.
    void SetAttribute(LPCWSTR name, LPCWSTR value) override;

protected:
    LPCWSTR GetNativeClass() const override;
    DWORD GetNativeStyle() const override;
    void OnNativeCreated() override;

private:
    bool m_bReadOnly = false;
};

}  // namespace DuiLib
