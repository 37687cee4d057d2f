// DigtalStringToValue of every type on random text with a random length.
// The text lies in a block of exactly its own size without a terminator, so
// a read past the length is seen. A failed conversion leaves the output as
// it was; a conversion writes only its type's width, and the value it gives,
// written back the way settings are written, converts to the same value.
#include "ValueConvert.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

const int kTypes[] = {VALUE_TYPE_FLAG, VALUE_TYPE_INT32, VALUE_TYPE_UINT32, VALUE_TYPE_DOUBLE};

size_t WidthOf(int type)
{
    return type == VALUE_TYPE_DOUBLE ? sizeof(double) : sizeof(int);
}

// The value as the settings writers put it into a file.
std::vector<char> Written(int type, const unsigned char* value)
{
    char text[400];
    if (type == VALUE_TYPE_DOUBLE) {
        double v;
        memcpy(&v, value, sizeof v);
        snprintf(text, sizeof text, "%.17g", v);
    } else if (type == VALUE_TYPE_UINT32) {
        unsigned int v;
        memcpy(&v, value, sizeof v);
        snprintf(text, sizeof text, (v & 1) ? "0x%08x" : "%u", v);
    } else {
        int v;
        memcpy(&v, value, sizeof v);
        snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    }
    return std::vector<char>(text, text + strlen(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const uint8_t pick = input.ConsumeIntegral<uint8_t>();
    // Now and then a type that does not exist, which must fail.
    const int type = pick < 250 ? kTypes[pick % 4] : static_cast<int>(pick);
    const std::vector<char> text = input.ConsumeBytes<char>(input.ConsumeIntegralInRange<size_t>(0, 64));
    const int length = input.ConsumeIntegralInRange<int>(-1, static_cast<int>(text.size()));

    unsigned char out[16];
    memset(out, 0xA5, sizeof out);
    unsigned char before[16];
    memcpy(before, out, sizeof out);
    // An exact-size copy: the vector's storage may be larger than its size.
    char* exact = static_cast<char*>(malloc(text.size() ? text.size() : 1));
    if (!text.empty())
        memcpy(exact, text.data(), text.size());
    const BOOL ok = DigtalStringToValue(exact, length, out, type);
    free(exact);

    if (!ok) {
        if (memcmp(out, before, sizeof out) != 0)
            abort();   // a failed conversion changed the output
        return 0;
    }
    if (type != VALUE_TYPE_FLAG && type != VALUE_TYPE_INT32 && type != VALUE_TYPE_UINT32 &&
        type != VALUE_TYPE_DOUBLE)
        abort();
    if (length <= 0 || memcmp(out + WidthOf(type), before + WidthOf(type), sizeof out - WidthOf(type)) != 0)
        abort();   // converted nothing, or wrote past its type's width

    const std::vector<char> again = Written(type, out);
    unsigned char back[16];
    memset(back, 0x5A, sizeof back);
    if (!DigtalStringToValue(again.data(), static_cast<int>(again.size()), back, type) ||
        memcmp(back, out, WidthOf(type)) != 0)
        abort();   // a value it produced does not survive being written and read
    return 0;
}
