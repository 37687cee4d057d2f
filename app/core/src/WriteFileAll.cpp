/*
 * Moves through the block by what each fwrite accepted, so a failing stream shows as a count below
 * length.
 */
#include "WriteFileAll.h"

size_t WriteFileAll(FILE* stream, const void* data, size_t length)
{
    if (!stream || !data || length == 0)
        return 0;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        size_t wrote = fwrite(bytes + done, 1, length - done, stream);
        if (wrote == 0 || ferror(stream))
            break;
        done += wrote;
    }
    return done;
}
