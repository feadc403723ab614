// A UI Automation client, as a screen reader on Windows is one: it asks the
// system's UI Automation (CUIAutomation, in uiautomationcore.dll) for the
// elements of a window, found by its title, and prints what it answers.
//
//   uia_client TITLE TIMEOUT_MS
//
// One line for the window, then one a descendant in the control view, each
// tab-separated: depth, control type (its number), name, help text, full
// description, automation id. Text is UTF-8 with tabs and line breaks
// shown as \t and \n. Every call that fails is reported on stderr with its
// HRESULT; then the exit status is 1, 2 on bad usage.
//
// mingw-w64 before 11 has no declaration of the client interfaces, so the
// few methods used are declared here, each at its place in the vtable; the
// places before them are filled by methods never called.

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long namePropertyId = 30005;
constexpr long controlTypePropertyId = 30003;
constexpr long helpTextPropertyId = 30013;
constexpr long automationIdPropertyId = 30011;
constexpr long fullDescriptionPropertyId = 30159;

// COM objects end by Release(), never by delete: no destructor is virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

struct IUIAutomationElement;

struct IUIAutomationTreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(IUIAutomationElement*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IUIAutomationElement*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IUIAutomationElement*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IUIAutomationElement*, IUIAutomationElement**) = 0;
};

struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int, IUnknown*, IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, IUnknown*, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, IUnknown*, IUnknown*, IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(long, VARIANT*) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement*, IUIAutomationElement*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUnknown*, IUIAutomationTreeWalker**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IUIAutomationTreeWalker**) = 0;
};

#pragma GCC diagnostic pop

// {ff48dba4-60ef-4201-aa87-54103eef594e}, the UI Automation object.
constexpr CLSID clsidCUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}, its first interface.
constexpr IID iidIUIAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

int failures = 0;

bool check(HRESULT result, const char* what)
{
    if (SUCCEEDED(result))
        return true;
    std::fprintf(stderr, "%s failed: HRESULT 0x%08lx\n", what, static_cast<unsigned long>(result));
    ++failures;
    return false;
}

std::string utf8(const wchar_t* text, UINT length)
{
    std::string out;
    if (length == 0)
        return out;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), bytes.data(), size, nullptr, nullptr);
    for (const char c : bytes) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A property as text: a string as it is, a number in decimal; a property the
// element does not give (the reserved "not supported" object, or empty) as "-".
std::string property(IUIAutomationElement* element, long id)
{
    VARIANT value;
    VariantInit(&value);
    if (!check(element->GetCurrentPropertyValue(id, &value), "GetCurrentPropertyValue"))
        return "?";
    std::string text = "-";
    if (value.vt == VT_BSTR)
        text = utf8(value.bstrVal, SysStringLen(value.bstrVal));
    else if (value.vt == VT_I4)
        text = std::to_string(value.lVal);
    VariantClear(&value);
    return text;
}

void print(IUIAutomationElement* element, int depth)
{
    std::printf("%d\t%s\t%s\t%s\t%s\t%s\n", depth, property(element, controlTypePropertyId).c_str(),
                property(element, namePropertyId).c_str(), property(element, helpTextPropertyId).c_str(),
                property(element, fullDescriptionPropertyId).c_str(),
                property(element, automationIdPropertyId).c_str());
}

// The element and its descendants in the control view, depth first.
void walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth)
{
    print(element, depth);
    IUIAutomationElement* child = nullptr;
    if (!check(walker->GetFirstChildElement(element, &child), "GetFirstChildElement"))
        return;
    while (child) {
        walk(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        check(walker->GetNextSiblingElement(child, &next), "GetNextSiblingElement");
        child->Release();
        child = next;
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: uia_client TITLE TIMEOUT_MS\n");
        return 2;
    }
    const DWORD timeout = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    while (!(window = FindWindowW(nullptr, argv[1])) && GetTickCount() - start < timeout)
        Sleep(20);
    if (!window) {
        std::fprintf(stderr, "no window with this title\n");
        return 1;
    }
    if (!check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "CoInitializeEx"))
        return 1;
    IUIAutomation* automation = nullptr;
    if (!check(CoCreateInstance(clsidCUIAutomation, nullptr, CLSCTX_INPROC_SERVER, iidIUIAutomation,
                                reinterpret_cast<void**>(&automation)),
               "CoCreateInstance(CLSID_CUIAutomation)"))
        return 1;
    IUIAutomationElement* root = nullptr;
    IUIAutomationTreeWalker* walker = nullptr;
    if (check(automation->ElementFromHandle(window, &root), "ElementFromHandle") &&
        check(automation->get_ControlViewWalker(&walker), "get_ControlViewWalker"))
        walk(walker, root, 0);
    if (walker)
        walker->Release();
    if (root)
        root->Release();
    automation->Release();
    CoUninitialize();
    return failures == 0 ? 0 : 1;
}
