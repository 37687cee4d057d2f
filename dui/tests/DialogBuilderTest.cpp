// Building control trees from layout text, without any window.
#include "DuiLib.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace DuiLib;

namespace {

// Knows one extra class, "Gauge", and records each name it is asked for, so a test can check both
// the result and which requests reached it.
class RecordingCallback : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCWSTR pstrClass) override
    {
        asked.push_back(pstrClass);
        return std::wstring(pstrClass) == L"Gauge" ? new CLabelUI : nullptr;
    }
    std::vector<std::wstring> asked;
};

// Owns the tree through unique_ptr, so a failed build is simply an empty pointer and a tree is
// freed at the end of the test.
std::unique_ptr<CControlUI> Build(const std::string& xml, IDialogBuilderCallback* callback = nullptr)
{
    CDialogBuilder builder;
    return std::unique_ptr<CControlUI>(builder.CreateFromText(xml.data(), xml.size(), callback));
}

// Searches below a container only; a root that is no container gives nullptr, as does an unknown
// name.
CControlUI* Find(CControlUI* root, LPCWSTR name)
{
    CContainerUI* container = dynamic_cast<CContainerUI*>(root);
    return container ? container->FindByName(name) : nullptr;
}

}  // namespace

// Covers the built-in classes that can appear in a layout, including nested containers and a combo
// with an item.
TEST(DialogBuilder, ElementNamesGiveControlClasses)
{
    auto root = Build(
        "<Window size=\"300,200\"><VerticalLayout>"
        "<Label name=\"l\"/><Button name=\"b\"/><Edit name=\"e\"/>"
        "<Combo name=\"c\"><ListLabelElement text=\"x\"/></Combo>"
        "<Progress name=\"p\"/><RichEdit name=\"r\"/>"
        "<HorizontalLayout name=\"h\"><Control name=\"gap\"/></HorizontalLayout>"
        "</VerticalLayout></Window>");
    ASSERT_TRUE(root);
    const struct { LPCWSTR name; LPCWSTR cls; } cases[] = {
        {L"l", L"LabelUI"},       {L"b", L"ButtonUI"},     {L"e", L"EditUI"},
        {L"c", L"ComboUI"},       {L"p", L"ProgressUI"},   {L"r", L"RichEditUI"},
        {L"h", L"HorizontalLayoutUI"}, {L"gap", L"ControlUI"},
    };
    // The lookup by name also proves that nested controls are reachable from the root: "gap" sits
    // two layouts down.
    for (const auto& c : cases) {
        CControlUI* control = Find(root.get(), c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_STREQ(control->GetClass(), c.cls) << c.name;
    }
    // The static_cast relies on the loop above having confirmed the class of "c".
    CComboUI* combo = static_cast<CComboUI*>(Find(root.get(), L"c"));
    ASSERT_EQ(combo->GetCount(), 1);
    EXPECT_STREQ(combo->GetItemAt(0)->GetClass(), L"ListLabelElementUI");
    EXPECT_EQ(combo->GetItemAt(0)->GetText(), L"x");
    // With one item, index 1 is just past the end and must give nullptr.
    EXPECT_EQ(combo->GetItemAt(1), nullptr);
}

// An unknown element may vanish, but its siblings must survive and the callback must see only
// names the factory lacks.
TEST(DialogBuilder, UnknownClassesGoToTheCallbackAndUncreatedOnesAreSkipped)
{
    RecordingCallback callback;
    auto root = Build(
        "<Window><VerticalLayout>"
        "<Gauge name=\"g\"/>"
        "<Mystery name=\"m\"><Label name=\"inside\"/></Mystery>"
        "<Label name=\"after\"/>"
        "</VerticalLayout></Window>",
        &callback);
    ASSERT_TRUE(root);
    // Label is missing because the factory made it itself. The names keep their capitals, since
    // the factory lowercases only its own copy.
    EXPECT_EQ(callback.asked, (std::vector<std::wstring>{L"Gauge", L"Mystery"}));
    EXPECT_NE(Find(root.get(), L"g"), nullptr);
    EXPECT_EQ(Find(root.get(), L"m"), nullptr);
    // A known class inside an uncreated element is dropped along with its parent.
    EXPECT_EQ(Find(root.get(), L"inside"), nullptr);
    EXPECT_NE(Find(root.get(), L"after"), nullptr);
}

TEST(DialogBuilder, AttributesReachTheControls)
{
    auto root = Build(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<Window><VerticalLayout>"
        "<Label name=\"t\" text=\"\xE5\xBD\x93\xE5\x89\x8D\" tooltip=\"tip\" visible=\"false\" "
        "width=\"120\" height=\"30\" padding=\"1,2,3,4\"/>"
        "<RichEdit name=\"log\" readonly=\"true\"/>"
        "</VerticalLayout></Window>");
    ASSERT_TRUE(root);
    CControlUI* label = Find(root.get(), L"t");
    ASSERT_NE(label, nullptr);
    // The escaped bytes in the layout are the UTF-8 form of these two characters, so this checks
    // the conversion to wide text.
    EXPECT_EQ(label->GetText(), L"\u5f53\u524d");
    EXPECT_EQ(label->GetToolTip(), L"tip");
    // Visibility can be read without a window or manager, straight from the stored flag and the
    // parents.
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(label->GetFixedWidth(), 120);
    EXPECT_EQ(label->GetFixedHeight(), 30);
    RECT pad = label->GetPadding();
    // Puts each side in its own decimal digit, so swapped sides would show: 1 + 2 * 10 + 3 * 100 +
    // 4 * 1000 = 4321.
    EXPECT_EQ(pad.left + pad.top * 10 + pad.right * 100 + pad.bottom * 1000, 4321);
    EXPECT_TRUE(static_cast<CRichEditUI*>(Find(root.get(), L"log"))->IsReadOnly());
}

TEST(DialogBuilder, BrokenOrEmptyDocumentsGiveNoTree)
{
    // In turn: no text at all, a tag cut off midway, a Window without a child element, and text
    // without any element. The third parses well, yet has no control to return.
    const char* cases[] = {"", "<Window><Label", "<Window size=\"1,1\"></Window>", "not xml"};
    for (const char* xml : cases)
        EXPECT_FALSE(Build(xml)) << xml;
    CDialogBuilder builder;
    // A file that cannot be opened gives nullptr just like a bad document.
    EXPECT_EQ(builder.CreateFromFile(L"C:\\no\\such\\layout.xml", nullptr), nullptr);
}

// Children with a fixed size keep it, and the rest share what remains after inset, gaps and
// padding.
TEST(Layout, VerticalAndHorizontalShareTheFreeSpace)
{
    auto root = Build(
        "<Window><VerticalLayout inset=\"10,10,10,10\" childpadding=\"5\">"
        "<Label name=\"top\" height=\"20\"/>"
        "<HorizontalLayout name=\"row\" childpadding=\"4\">"
        "<Button name=\"fixed\" width=\"50\"/><Edit name=\"a\"/><Edit name=\"b\"/>"
        "</HorizontalLayout>"
        "<Label name=\"bottom\" height=\"30\" padding=\"2,0,0,0\"/>"
        "</VerticalLayout></Window>");
    ASSERT_TRUE(root);
    // The inset of 10 leaves {10, 10, 210, 190}, so 200 wide and 180 high. No native window is
    // needed, as the rectangles are stored in the controls.
    root->SetPos(RECT{0, 0, 220, 200});
    // Across the row: "fixed" ends at 60, a gap of 4 puts "a" at 64 to 135, and another gap puts
    // "b" at 139 to 210. The left padding of 2 moves "bottom" from 10 to 12.
    const struct { LPCWSTR name; RECT rc; } cases[] = {
        {L"top", {10, 10, 210, 30}},
        {L"row", {10, 35, 210, 155}},      // 180 - 20 - 30 - 2 * 5 = 120
        {L"fixed", {10, 35, 60, 155}},
        {L"b", {139, 35, 210, 155}},
        {L"a", {64, 35, 135, 155}},        // (200 - 50 - 2 * 4) / 2 = 71 each
        {L"bottom", {12, 160, 210, 190}},
    };
    // Compares side by side with the name attached, so a failure tells which control and which
    // edge is off.
    for (const auto& c : cases) {
        RECT rc = Find(root.get(), c.name)->GetPos();
        EXPECT_EQ(rc.left, c.rc.left) << c.name;
        EXPECT_EQ(rc.top, c.rc.top) << c.name;
        EXPECT_EQ(rc.right, c.rc.right) << c.name;
        EXPECT_EQ(rc.bottom, c.rc.bottom) << c.name;
    }
}

// Both singletons must be usable again after Release, with no state carried over.
TEST(Singletons, ReleaseGivesAFreshInstance)
{
    CControlFactory* factory = CControlFactory::GetInstance();
    EXPECT_EQ(factory, CControlFactory::GetInstance());
    factory->Release();
    // Checks that the new factory works instead of comparing addresses, since the allocator may
    // hand out the old address again. The capitals also test the case-insensitive lookup.
    std::unique_ptr<CControlUI> label(CControlFactory::GetInstance()->CreateControl(L"LABEL"));
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->GetClass(), L"LabelUI");

    CResourceManager* resources = CResourceManager::GetInstance();
    resources->SetResourcePath(L"C:\\skins");
    EXPECT_EQ(resources->GetSkinFilePath(L"Skin\\ENG", L"Download\\a.xml"), L"C:\\skins\\Skin\\ENG\\Download\\a.xml");
    resources->Release();
    // The new instance starts from the executable's folder again, which also keeps this test's
    // path from reaching later tests.
    EXPECT_NE(CResourceManager::GetInstance()->GetResourcePath(), L"C:\\skins");
}
