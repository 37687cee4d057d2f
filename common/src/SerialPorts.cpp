/*
 * Lists the machine's serial ports from the SERIALCOMM registry key, where the data of each value
 * is a port name. Names are filtered, stripped of duplicates and sorted in a local list before
 * they go to the caller's list. The strings are heap copies that the caller then owns, and
 * FreeSerialPortNameA releases them.
 */
#include "SerialPorts.h"

#include <stdlib.h>
#include <wchar.h>
#include <wctype.h>

namespace {

int PortNumber(const wchar_t* name)
{
    // Comparing numbers puts COM2 before COM10, which a text comparison would not.
    return _wcsnicmp(name, L"COM", 3) == 0 ? _wtoi(name + 3) : 0;
}

int ComparePorts(void* a, void* b)
{
    int na = PortNumber(static_cast<const wchar_t*>(a));
    int nb = PortNumber(static_cast<const wchar_t*>(b));
    if (na != nb)
        return na < nb ? -1 : 1;
    return _wcsicmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
}

bool IsComName(const wchar_t* name)
{
    // At least one digit must follow and nothing else: COM3 passes, COM and COM3A do not.
    if (_wcsnicmp(name, L"COM", 3) != 0 || !name[3])
        return false;
    for (const wchar_t* p = name + 3; *p; ++p)
        if (!iswdigit(*p))
            return false;
    return true;
}

} // namespace

VORN_COMMON_C int EnumSerialPortNameW(CPtrListCtrl* names)
{
    if (!names)
        return 0;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    CPtrListCtrl found;
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameLength = 256;
        wchar_t data[64];
        // Registry strings may come without a terminator, so one character is held back for it. At
        // most 126 bytes arrive, which puts the zero at data[63] at the latest. The call
        // overwrites both lengths, so they are set again each round.
        DWORD dataSize = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        LONG status = RegEnumValueW(key, index, valueName, &valueNameLength, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // An entry that is too long for the buffers or is not a plain string is passed over.
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        data[dataSize / sizeof(wchar_t)] = 0;
        if (!IsComName(data))
            continue;
        bool duplicate = false;
        for (int i = 0; i < found.GetCount(); ++i)
            duplicate = duplicate || _wcsicmp(static_cast<wchar_t*>(found.GetAt(i)), data) == 0;
        if (duplicate)
            continue;
        wchar_t* copy = _wcsdup(data);
        if (copy && found.AddData(copy) < 0)
            free(copy);
    }
    RegCloseKey(key);
    found.SortData(-1, -1, ComparePorts);
    int added = 0;
    for (int i = 0; i < found.GetCount(); ++i) {
        // The pointer itself changes hands here; a string the caller's list cannot take is freed
        // at once.
        if (names->AddData(found.GetAt(i)) >= 0)
            ++added;
        else
            free(found.GetAt(i));
    }
    return added;
}

VORN_COMMON_C void FreeSerialPortNameA(CPtrListCtrl* names)
{
    if (!names)
        return;
    // Every entry goes to free, so the list must hold only strings allocated that way.
    for (int i = 0; i < names->GetCount(); ++i)
        free(names->GetAt(i));
    names->RemoveAll();
}
