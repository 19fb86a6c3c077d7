// The DXGI factory that JUCE's window code asks for, to find the displays it paints in step with.
//
// JUCE starts one thread per display output that waits in IDXGIOutput::WaitForVBlank and then
// asks its windows to paint. Wine answers that call at once with "not implemented", so under
// Wine the thread wakes a thousand times a second for as long as a window is open, and costs a
// good share of a core while the installer sits idle. Under Wine the installer therefore hands
// JUCE a factory that lists no adapters: no vblank thread starts, and the repaint pump
// (framework/WineRepaintPump) paints instead, as it already does there. On Windows the call goes
// to the system's own factory unchanged.
//
// This definition takes the place of the import from dxgi.dll when the executable is linked.
#include "Platform.h"

#include <windows.h>
#include <dxgi.h>

namespace ZovAudio
{
namespace
{
    class FactoryWithoutAdapters final : public IDXGIFactory
    {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface (REFIID riid, void** object) override
        {
            if (object == nullptr)
                return E_POINTER;

            if (riid == __uuidof(IUnknown) || riid == __uuidof(IDXGIObject) || riid == __uuidof(IDXGIFactory))
            {
                AddRef();
                *object = static_cast<IDXGIFactory*> (this);
                return S_OK;
            }

            *object = nullptr;
            return E_NOINTERFACE;
        }

        ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG) InterlockedIncrement (&references); }

        ULONG STDMETHODCALLTYPE Release() override
        {
            auto left = InterlockedDecrement (&references);

            if (left == 0)
                delete this;

            return (ULONG) left;
        }

        HRESULT STDMETHODCALLTYPE EnumAdapters (UINT, IDXGIAdapter** adapter) override
        {
            if (adapter != nullptr)
                *adapter = nullptr;

            return DXGI_ERROR_NOT_FOUND;
        }

        HRESULT STDMETHODCALLTYPE SetPrivateData (REFGUID, UINT, const void*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE SetPrivateDataInterface (REFGUID, const IUnknown*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetPrivateData (REFGUID, UINT*, void*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetParent (REFIID, void** parent) override { return noObject (parent); }
        HRESULT STDMETHODCALLTYPE MakeWindowAssociation (HWND, UINT) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetWindowAssociation (HWND* window) override { return noObject (window); }
        HRESULT STDMETHODCALLTYPE CreateSwapChain (IUnknown*, DXGI_SWAP_CHAIN_DESC*, IDXGISwapChain** chain) override { return noObject (chain); }
        HRESULT STDMETHODCALLTYPE CreateSoftwareAdapter (HMODULE, IDXGIAdapter** adapter) override { return noObject (adapter); }

    private:
        template <typename Pointer>
        static HRESULT noObject (Pointer* result)
        {
            if (result != nullptr)
                *result = nullptr;

            return E_NOTIMPL;
        }

        LONG references = 1;
    };

    using CreateFactory = HRESULT (WINAPI*) (REFIID, void**);

    CreateFactory systemFactory()
    {
        static const auto create = [] {
            auto dxgi = LoadLibraryW (L"dxgi.dll");
            return dxgi != nullptr ? reinterpret_cast<CreateFactory> (reinterpret_cast<void*> (GetProcAddress (dxgi, "CreateDXGIFactory")))
                                   : nullptr;
        }();

        return create;
    }
}
}

extern "C" HRESULT WINAPI CreateDXGIFactory (REFIID riid, void** factory)
{
    using namespace ZovAudio;

    if (factory == nullptr)
        return E_POINTER;

    if (Platform::get().isRunningUnderWine())
    {
        auto* created = new FactoryWithoutAdapters();
        auto result = created->QueryInterface (riid, factory);
        created->Release();
        return result;
    }

    if (auto create = systemFactory())
        return create (riid, factory);

    *factory = nullptr;
    return DXGI_ERROR_UNSUPPORTED;
}
