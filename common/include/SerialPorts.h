#pragma once
// The serial ports Windows lists (the registry's serial device map).
#include "PtrListCtrl.h"

// Appends one allocated wide name ("COM3") per present port, sorted by number.
// Returns the count added.
VORN_COMMON_C int EnumSerialPortNameW(CPtrListCtrl* names);
// Frees the names EnumSerialPortNameW added and empties the list.
VORN_COMMON_C void FreeSerialPortNameA(CPtrListCtrl* names);
