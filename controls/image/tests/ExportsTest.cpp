// The API's names are exported from the executable that links it, with C
// linkage, and lead to the functions themselves.
#include "GdiplusImageApi.h"
#include "ImageApiNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Export {
    const char* name;
    FARPROC function;
};

#define EXPORT_ENTRY(f) {#f, reinterpret_cast<FARPROC>(&f)},

const Export kExports[] = {GDIPLUS_IMAGE_API_NAMES(EXPORT_ENTRY)};
static_assert(sizeof(kExports) / sizeof(kExports[0]) == 41, "the API has 41 functions");

TEST(ImageApiExports, EveryNameResolvesToItsFunctionFromTheExecutable)
{
    HMODULE self = GetModuleHandleW(nullptr);
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(GetProcAddress(self, e.name), e.function);
    }
}

TEST(ImageApiExports, TheExportTableHoldsExactlyTheApi)
{
    // Walks the executable's export directory: every exported name is one of
    // the API's, so no decorated duplicate or stray symbol leaks out.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* names = reinterpret_cast<DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        exported.insert(reinterpret_cast<const char*>(base + names[i]));
    std::set<std::string> expected;
    for (const Export& e : kExports)
        expected.insert(e.name);
    EXPECT_EQ(exported, expected);
}

} // namespace
