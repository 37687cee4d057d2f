#pragma once
// Number types of the numeric edit and its limit records.
#include "CString.h"
#include <stdint.h>

// How the numeric edit filters keys and reads its limit values.
enum DigitalEditNumberType : int {
    DIGITAL_EDIT_INT = 0,      // '-' accepted, no '.'
    DIGITAL_EDIT_UINT = 1,     // neither
    DIGITAL_EDIT_INT64 = 2,    // '-' accepted, no '.'
    DIGITAL_EDIT_UINT64 = 3,   // neither
    DIGITAL_EDIT_FLOAT = 4,    // both
    DIGITAL_EDIT_DOUBLE = 5,   // both
};

// A limit value; the member named by the edit's current number type is read.
union DigitalEditValue {
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    float f;
    double d;

    static DigitalEditValue Int(int32_t v) { DigitalEditValue x{}; x.i32 = v; return x; }
    static DigitalEditValue UInt(uint32_t v) { DigitalEditValue x{}; x.u32 = v; return x; }
    static DigitalEditValue Int64(int64_t v) { DigitalEditValue x{}; x.i64 = v; return x; }
    static DigitalEditValue UInt64(uint64_t v) { DigitalEditValue x{}; x.u64 = v; return x; }
    static DigitalEditValue Float(float v) { DigitalEditValue x{}; x.f = v; return x; }
    static DigitalEditValue Double(double v) { DigitalEditValue x{}; x.d = v; return x; }
};
static_assert(sizeof(DigitalEditValue) == 8, "limit values are 8 bytes");

// One limit, owned by the list that holds it.
struct DigitalEditLimit {
    int m_nType = DIGITAL_EDIT_INT;   // the edit's number type when the record was made
    DigitalEditValue m_value{};
    double m_dTolerance = 0.0;        // float and double: how far beyond the limit still passes
    CString m_strName;                // "MinValue" or "MaxValue"
    CString m_strFormat;              // printf pattern; empty: the number type's default
};
