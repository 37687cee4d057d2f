/*
 * Turns a native click into "click" and ignores other codes.
 */
#include "UIButton.h"

namespace DuiLib {

LPCWSTR CButtonUI::OnNativeCommand(WORD code)
{
    return code == BN_CLICKED ? L"click" : nullptr;
}

}  // namespace DuiLib
