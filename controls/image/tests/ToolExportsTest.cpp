// The tool's own executable exports the image API: read from its file, its
// export table holds exactly the 41 names, undecorated (C linkage), each
// leading into the executable's code.
#include "ImageApiNames.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Resolved against the folder of the running test executable, so the tool has to be built into
// that same folder.
const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";

// Stringizes each name of the shared list and adds the comma, so the list itself fills the array.
#define API_NAME(f) #f,
const char* const kNames[] = {GDIPLUS_IMAGE_API_NAMES(API_NAME)};

// The tool's file beside this test executable.
std::vector<char> ReadTool()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing separator, so the tool's name can be appended directly.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    // Binary mode keeps every byte at its file offset. A file that cannot be opened yields an
    // empty vector, which the test asserts against.
    std::ifstream in((folder + kToolExe).c_str(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 64-bit PE image read as a plain file, not loaded by Windows, so each relative virtual address
// must be translated to a file offset through the section table. It refers to the caller's bytes
// without copying them; they must outlive it. nt stays null when the headers are rejected, and
// SectionOf and At dereference it, so check nt first.
struct PeFile {
    const std::vector<char>& bytes;
    const IMAGE_NT_HEADERS64* nt = nullptr;

    explicit PeFile(const std::vector<char>& b) : bytes(b)
    {
        if (bytes.size() < sizeof(IMAGE_DOS_HEADER))
            return;
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
        if (dos->e_magic != IMAGE_DOS_SIGNATURE || size_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > bytes.size())
            return;
        nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes.data() + dos->e_lfanew);
        if (nt->Signature != IMAGE_NT_SIGNATURE)
            nt = nullptr;
    }
    const IMAGE_SECTION_HEADER* SectionOf(DWORD rva) const
    {
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
            if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->Misc.VirtualSize)
                return section;
        return nullptr;
    }
    // The file bytes at a relative virtual address, or null.
    const char* At(DWORD rva) const
    {
        const IMAGE_SECTION_HEADER* section = SectionOf(rva);
        if (!section)
            return nullptr;
        // An address 0x10 into a section whose raw data starts at 0x600 gives offset 0x610.
        const size_t offset = size_t(rva - section->VirtualAddress) + section->PointerToRawData;
        return offset < bytes.size() ? bytes.data() + offset : nullptr;
    }
};

}  // namespace

TEST(ToolImageApiExports, TheToolExportsExactlyTheApiAsCFunctions)
{
    const std::vector<char> bytes = ReadTool();
    ASSERT_FALSE(bytes.empty()) << "the tool executable beside this test";
    const PeFile pe(bytes);
    ASSERT_NE(nullptr, pe.nt);
    const IMAGE_DATA_DIRECTORY& dir = pe.nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(0u, dir.VirtualAddress);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(pe.At(dir.VirtualAddress));
    ASSERT_NE(nullptr, exports);
    const auto* names = reinterpret_cast<const DWORD*>(pe.At(exports->AddressOfNames));
    const auto* ordinals = reinterpret_cast<const WORD*>(pe.At(exports->AddressOfNameOrdinals));
    const auto* functions = reinterpret_cast<const DWORD*>(pe.At(exports->AddressOfFunctions));
    ASSERT_TRUE(names && ordinals && functions);

    std::set<std::string> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        // Names and ordinals run in parallel: entry i of the ordinals gives the index into
        // functions for name i.
        const char* name = pe.At(names[i]);
        ASSERT_NE(nullptr, name);
        exported.insert(name);
        SCOPED_TRACE(name);
        // A function in executable code, not data and not a forwarder.
        const DWORD rva = functions[ordinals[i]];
        const IMAGE_SECTION_HEADER* section = pe.SectionOf(rva);
        ASSERT_NE(nullptr, section);
        EXPECT_NE(0u, section->Characteristics & IMAGE_SCN_MEM_EXECUTE);
        // An export address inside the export directory itself denotes a forwarder string, not
        // code.
        EXPECT_FALSE(rva >= dir.VirtualAddress && rva < dir.VirtualAddress + dir.Size);
    }
    const std::set<std::string> expected(std::begin(kNames), std::end(kNames));
    // The set drops duplicates, so a name listed twice would fail this count.
    EXPECT_EQ(41u, expected.size());
    // Set equality catches both a missing and an additional export.
    EXPECT_EQ(expected, exported);   // plain names: no C++ or stdcall decoration
}
