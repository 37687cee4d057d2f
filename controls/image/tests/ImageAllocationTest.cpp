// Functions that make an image give NULL, and crash nowhere, when GDI+
// cannot allocate the image object.
#include "ImageTestSupport.h"
#include "ImageTestResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string.h>

using namespace Gdiplus;
using namespace image_test;

namespace {

// Makes memory allocation fail on purpose and checks that the calls which build a bitmap answer
// with null. An object on the stack overwrites the executable's import-table slot for GdipAlloc
// with this null-returning function, and its destructor writes the saved pointer back, so the
// failure lasts for one inner block. GDI+ bitmap classes allocate themselves through GdipAlloc, so
// the swap reaches each image object created from this executable. Each maker then runs again with
// the slot restored and the same arguments, which proves that the null came from the allocation
// and not from bad input.
void* WINGDIPAPI FailingAlloc(size_t) { return nullptr; }

// Points this executable's import of gdiplus.dll!GdipAlloc at FailingAlloc
// while it lives.
class FailingGdipAlloc {
public:
    FailingGdipAlloc() : m_pSlot(FindImportSlot("gdiplus.dll", "GdipAlloc"))
    {
        // The old pointer has to be read before the slot is overwritten, because the destructor
        // has no other source for it.
        if (m_pSlot) {
            m_original = *m_pSlot;
            Write(reinterpret_cast<ULONG_PTR>(&FailingAlloc));
        }
    }
    ~FailingGdipAlloc()
    {
        if (m_pSlot)
            Write(m_original);
    }
    bool Active() const { return m_pSlot != nullptr; }

private:
    // Walks the import descriptors up to the zero-named terminator, then the entries of the
    // matching DLL. Returns null when the function is not imported by name, which Active()
    // reports.
    static ULONG_PTR* FindImportSlot(const char* dll, const char* function)
    {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
            if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0)
                continue;
            // The loader replaces the FirstThunk entries with addresses, so names are read from
            // OriginalFirstThunk. Both arrays run in step: entry 5 of one names the function whose
            // address is in entry 5 of the other.
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                // An entry imported by ordinal holds a number, not the offset of a name, and must
                // not be followed as one.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                    return reinterpret_cast<ULONG_PTR*>(&slots->u1.Function);
            }
        }
        return nullptr;
    }

    // The import table may be on a read-only page, so the page is made writable for the store and
    // then given its former protection back.
    void Write(ULONG_PTR value)
    {
        DWORD old;
        VirtualProtect(m_pSlot, sizeof(*m_pSlot), PAGE_READWRITE, &old);
        *m_pSlot = value;
        VirtualProtect(m_pSlot, sizeof(*m_pSlot), old, &old);
    }

    ULONG_PTR* m_pSlot;
    ULONG_PTR m_original = 0;
};

TEST(ImageAllocation, EveryMakerGivesNullWhenTheImageObjectCannotBeAllocated)
{
    BitmapPtr source = MakeColumns({0xFFFF0000, 0xFF0000FF}, 4, 4);
    ASSERT_TRUE(source);
    UINT32 pixels[4] = {};
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_TEST_COLUMNS), L"PNG");
    const void* png = LockResource(LoadResource(nullptr, found));
    const UINT32 pngSize = SizeofResource(nullptr, found);
    ScratchFolder folder;
    ASSERT_TRUE(Gdiplus_SaveBitmapToFileW(source.get(), folder.Path(L"a.png").c_str()));
    const std::wstring file = folder.Path(L"a.png");
    const RECT rect = {0, 0, 4, 4};

    Bitmap* s = source.get();
    const struct {
        const char* what;
        std::function<Bitmap*()> make;
    } makers[] = {
        {"CreateBitmap", [] { return Gdiplus_CreateBitmap(4, 4, PixelFormat32bppARGB); }},
        {"CreateColorBmp", [] { return Gdiplus_CreateColorBmp(4, 4, 0xFFFFFFFF); }},
        {"LoadBitmapFromImageBits", [&] { return Gdiplus_LoadBitmapFromImageBits(pixels, 2, 2, 8, PixelFormat32bppARGB); }},
        {"LoadBitmapFromData", [&] { return Gdiplus_LoadBitmapFromData(png, pngSize); }},
        {"LoadBitmapFromResourceW", [] { return Gdiplus_LoadBitmapFromResourceW(nullptr, L"PNG", IDR_TEST_COLUMNS); }},
        {"LoadBitmapFromFileW", [&] { return Gdiplus_LoadBitmapFromFileW(file.c_str()); }},
        {"CopyBitmap", [&] { return Gdiplus_CopyBitmap(s); }},
        {"ModifyBitmapFormat", [&] { return Gdiplus_ModifyBitmapFormat(s, PixelFormat24bppRGB); }},
        {"StretchBitmap", [&] { return Gdiplus_StretchBitmap(s, 9, 9); }},
        {"ResizeBitmap", [&] { return Gdiplus_ResizeBitmap(s, 9, 9, 1, 0); }},
        {"DisposeBitmapByMode 0", [&] { return Gdiplus_DisposeBitmapByMode(s, 9, 9, 0, 0); }},
        {"DisposeBitmapByMode 2", [&] { return Gdiplus_DisposeBitmapByMode(s, 9, 9, 2, 0); }},
        {"DisposeBitmapByMode 3", [&] { return Gdiplus_DisposeBitmapByMode(s, 9, 9, 3, 0); }},
        {"GetBitmapFromBitmapByRect", [&] { return Gdiplus_GetBitmapFromBitmapByRect(s, &rect, nullptr); }},
        {"Gray", [&] { return Gdiplus_Gray(s); }},
    };
    for (const auto& m : makers) {
        SCOPED_TRACE(m.what);
        Bitmap* made;
        {
            // Kept in its own block so that GdipAlloc is back before the expectations and the
            // second run of the maker.
            FailingGdipAlloc failing;
            // Without the hook the makers would succeed and the test would blame them, so a slot
            // that was not found stops it here.
            ASSERT_TRUE(failing.Active());
            made = m.make();
        }
        EXPECT_EQ(made, nullptr);
        Gdiplus_DeleteBitmap(made);
        // And each one works once allocation does.
        BitmapPtr works(m.make());
        EXPECT_TRUE(works);
    }
}

} // namespace
