// A small Windows program that looks at the installer from outside, as other programs do:
//   window_probe manifest EXE      prints the executable's application manifest (RT_MANIFEST 1)
//   window_probe uia TITLE         walks the UI Automation tree of the window with that title and
//                                  prints "depth<TAB>control type id<TAB>name" a line
// MinGW has neither the declarations of the flat UI Automation API nor its import library: the
// few functions are declared here and loaded from uiautomationcore.dll.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace
{
using HUIANODE = void*;
using PROPERTYID = int;

constexpr int navigateNextSibling = 1, navigateFirstChild = 3;
constexpr int conditionTrue = 0;
constexpr int treeScopeElement = 1;
constexpr int elementModeFull = 1;
constexpr PROPERTYID controlTypeProperty = 30003, nameProperty = 30005;

struct UiaCondition
{
    int conditionType;
};

// The DLL reads these fields by position, and the compiler cannot check them against it. Each
// array pointer is followed by its count; navigate() fills the struct in this order.
struct UiaCacheRequest
{
    UiaCondition* viewCondition;
    int scope;
    PROPERTYID* properties;
    int numProperties;
    int* patterns;
    int numPatterns;
    int elementMode;
};

using NodeFromHandle = HRESULT (WINAPI*) (HWND, HUIANODE*);
using Navigate = HRESULT (WINAPI*) (HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
using GetPropertyValue = HRESULT (WINAPI*) (HUIANODE, PROPERTYID, VARIANT*);
using NodeFromVariant = HRESULT (WINAPI*) (VARIANT*, HUIANODE*);
using NodeRelease = BOOL (WINAPI*) (HUIANODE);

// The function pointers that the rest of the code calls. Use them only after load() has returned
// true, because nothing checks for a null one later.
struct Uia
{
    NodeFromHandle nodeFromHandle = nullptr;
    Navigate navigate = nullptr;
    GetPropertyValue getPropertyValue = nullptr;
    NodeFromVariant nodeFromVariant = nullptr;
    NodeRelease nodeRelease = nullptr;

    bool load()
    {
        auto* dll = LoadLibraryW (L"uiautomationcore.dll");

        if (dll == nullptr)
            return false;

        // The detour through void* keeps GCC from warning about a cast between unlike function
        // types. The DLL stays loaded, as these pointers lead into it.
        nodeFromHandle = (NodeFromHandle) (void*) GetProcAddress (dll, "UiaNodeFromHandle");
        navigate = (Navigate) (void*) GetProcAddress (dll, "UiaNavigate");
        getPropertyValue = (GetPropertyValue) (void*) GetProcAddress (dll, "UiaGetPropertyValue");
        nodeFromVariant = (NodeFromVariant) (void*) GetProcAddress (dll, "UiaHUiaNodeFromVariant");
        nodeRelease = (NodeRelease) (void*) GetProcAddress (dll, "UiaNodeRelease");
        return nodeFromHandle != nullptr && navigate != nullptr && getPropertyValue != nullptr
               && nodeFromVariant != nullptr && nodeRelease != nullptr;
    }
};

std::string utf8 (const wchar_t* text, int length = -1)
{
    // The first call only measures the bytes. It gives 0 for a failure or an explicit length of 0,
    // and the result is then empty.
    const int size = WideCharToMultiByte (CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result ((size_t) (size > 0 ? size : 0), '\0');
    WideCharToMultiByte (CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);

    // With length -1 the size includes the terminator, so "ab" comes back as three bytes and the
    // last is dropped here.
    while (! result.empty() && result.back() == '\0')
        result.pop_back();

    return result;
}

int printManifest (const wchar_t* exe)
{
    // Mapped as data, so the program's own code does not run.
    auto* module = LoadLibraryExW (exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);

    if (module == nullptr)
    {
        std::fprintf (stderr, "cannot open the executable (%lu)\n", GetLastError());
        return 1;
    }

    auto* resource = FindResourceW (module, MAKEINTRESOURCEW (1), MAKEINTRESOURCEW (24));

    if (resource == nullptr)
    {
        std::fprintf (stderr, "no RT_MANIFEST resource 1 (%lu)\n", GetLastError());
        return 1;
    }

    auto* data = LockResource (LoadResource (module, resource));
    std::fwrite (data, 1, SizeofResource (module, resource), stdout);
    return 0;
}

// The node that UiaNavigate put first in its cached data, or none.
HUIANODE firstNodeOf (Uia& uia, SAFEARRAY* data)
{
    if (data == nullptr)
        return nullptr;

    // The indices start at the array's own lower bounds. lower[1] matters only for a
    // two-dimensional array, where the two together name the first element.
    LONG lower[2] = {};
    SafeArrayGetLBound (data, 1, &lower[0]);

    if (SafeArrayGetDim (data) > 1)
        SafeArrayGetLBound (data, 2, &lower[1]);

    VARIANT v;
    VariantInit (&v);
    HUIANODE node = nullptr;

    if (SUCCEEDED (SafeArrayGetElement (data, lower, &v)))
        uia.nodeFromVariant (&v, &node);

    // This function takes over the array and destroys it, so navigate() must not touch it
    // afterwards.
    SafeArrayDestroy (data);
    return node;
}

// Gives the neighbour of a node in one direction, or null when there is none or the call fails.
// The caller owns the node and must hand it to nodeRelease.
HUIANODE navigate (Uia& uia, HUIANODE from, int direction)
{
    UiaCondition all { conditionTrue };
    PROPERTYID properties[] = { controlTypeProperty, nameProperty };
    UiaCacheRequest request { &all, treeScopeElement, properties, 2, nullptr, 0, elementModeFull };
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;

    if (FAILED (uia.navigate (from, direction, &all, &request, &data, &structure)))
        return nullptr;

    SysFreeString (structure);
    return firstNodeOf (uia, data);
}

void printNode (Uia& uia, HUIANODE node, int depth)
{
    VARIANT type, name;
    VariantInit (&type);
    VariantInit (&name);
    uia.getPropertyValue (node, controlTypeProperty, &type);
    uia.getPropertyValue (node, nameProperty, &name);

    // A property that could not be read leaves its VARIANT empty and prints as type 0 or an empty
    // name. The temporary UTF-8 string lives until printf returns.
    std::printf ("%d\t%ld\t%s\n", depth, type.vt == VT_I4 ? (long) type.lVal : 0L,
                 name.vt == VT_BSTR && name.bstrVal != nullptr ? utf8 (name.bstrVal, (int) SysStringLen (name.bstrVal)).c_str() : "");
    VariantClear (&type);
    VariantClear (&name);
}

// Prints depth first, a parent before its children. The budget is passed by reference so that the
// whole recursion shares it.
void walk (Uia& uia, HUIANODE node, int depth, int& budget)
{
    printNode (uia, node, depth);

    // A node at depth 6 is still printed, but its children are not visited.
    if (depth >= 6)
        return;

    // The budget drops by one before a child is printed: starting from 200 it admits 199 children,
    // which makes at most 200 lines with the root.
    for (auto* child = navigate (uia, node, navigateFirstChild); child != nullptr && --budget > 0;)
    {
        walk (uia, child, depth + 1, budget);
        // The sibling is looked up from the child, so this must come before the child's release.
        auto* next = navigate (uia, child, navigateNextSibling);
        uia.nodeRelease (child);
        child = next;
    }
}

int printAutomationTree (const wchar_t* title)
{
    CoInitializeEx (nullptr, COINIT_MULTITHREADED);
    Uia uia;

    if (! uia.load())
    {
        std::fprintf (stderr, "uiautomationcore.dll lacks the flat API\n");
        return 1;
    }

    auto* window = FindWindowW (nullptr, title);

    if (window == nullptr)
    {
        std::fprintf (stderr, "no window with that title\n");
        return 1;
    }

    HUIANODE root = nullptr;
    const auto result = uia.nodeFromHandle (window, &root);

    if (FAILED (result) || root == nullptr)
    {
        std::fprintf (stderr, "UiaNodeFromHandle failed (0x%08lx)\n", (unsigned long) result);
        return 1;
    }

    int budget = 200;
    walk (uia, root, 0, budget);
    uia.nodeRelease (root);
    std::fflush (stdout);
    return 0;
}
}

// Exit codes: 0 after printing, 1 when a step on the way failed, 2 for wrong arguments.
int wmain (int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring (argv[1]) == L"manifest")
        return printManifest (argv[2]);

    if (argc == 3 && std::wstring (argv[1]) == L"uia")
        return printAutomationTree (argv[2]);

    std::fprintf (stderr, "usage: window_probe manifest EXE | uia TITLE\n");
    return 2;
}
