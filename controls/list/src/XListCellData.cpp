/*
 * Starts a cell record with the system's current window and button colours.
 */
#include "XListCellData.h"

XListCellData::XListCellData()
    : textColor(::GetSysColor(COLOR_WINDOWTEXT)),
      bkColor(::GetSysColor(COLOR_WINDOW)),
      buttonTextColor(::GetSysColor(COLOR_BTNTEXT))
{
}
