#pragma once
// Which characters a numeric edit lets the user type, judged on the text the
// edit control made of the keystroke.
#include "CString.h"

struct TypedCharVerdict {
    BOOL accepted = FALSE;
    BOOL movingKey = FALSE;   // Tab or Enter: the focus moves on
    CString message;          // why it was rejected
};

// numberType: a DigitalEditNumberType value (others accept '-' but not '.').
// newText: the field's text after the control inserted the character.
TypedCharVerdict JudgeTypedChar(int numberType, UINT ch, LPCWSTR newText);
