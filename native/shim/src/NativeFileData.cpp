// Native stand-ins for the common library's whole-file reading, which the
// configuration document's file loading calls.
#include "FileUtils.h"

#include "NativePath.h"

#include <stdio.h>
#include <stdlib.h>

// A null path leaves out untouched; an unsuitable character leaves the part converted so far in
// it, so use out only after true. An empty path succeeds.
bool NarrowAsciiPath(const wchar_t* path, std::string* out)
{
    if (!path)
        return false;
    out->clear();
    for (; *path; ++path) {
        if (*path <= 0 || *path > 0x7F)
            return false;
        out->push_back(static_cast<char>(*path));
    }
    return true;
}

// Returns the number of bytes read, with the buffer to be freed through ReleaseFileData. An empty
// file gives 0 and a null buffer, just like a failure.
VORN_COMMON_C unsigned int ReadFileDataW(const wchar_t* path, unsigned char** data)
{
    if (!data)
        return 0;
    *data = nullptr;
    std::string narrow;
    if (!NarrowAsciiPath(path, &narrow))
        return 0;
    FILE* file = fopen(narrow.c_str(), "rb");
    if (!file)
        return 0;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (fseek(file, 0, SEEK_END) == 0) {
        long length = ftell(file);
        // The upper bound keeps the length within the unsigned int result, since long can be 64
        // bits wide here.
        if (length > 0 && length < 0x7FFFFFFF && fseek(file, 0, SEEK_SET) == 0) {
            bytes = static_cast<unsigned char*>(malloc(static_cast<size_t>(length)));
            if (bytes)
                size = fread(bytes, 1, static_cast<size_t>(length), file);
        }
    }
    fclose(file);
    if (!bytes || size == 0) {
        free(bytes);
        return 0;
    }
    *data = bytes;
    return static_cast<unsigned int>(size);
}

VORN_COMMON_C void ReleaseFileData(unsigned char* data)
{
    free(data);
}
