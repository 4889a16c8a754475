// The free functions of the stand-in: enumeration, creation, backend choice
// and the hooks that reach every live object.

#include <vector>

#include "platform/d3d7/CallLog.h"
#include "platform/d3d7/DirectDraw7.h"
#include "platform/d3d7/Machine.h"
#include "platform/d3d7/OpenGlBackend.h"

namespace {

using namespace Platform;
using namespace Platform::D3D7Impl;

// The backend that new objects get; an object made earlier keeps the renderer it was made with
// when this changes.
D3D7Backend g_backend = D3D7Backend::OpenGL;

const D3D7MachineSetup& CurrentMachine() {
    // Under the recorder, enumeration and creation use the machine the recorder was given; every
    // other backend uses the OpenGL machine.
    return g_backend == D3D7Backend::Recorder ? D3D7Recorder::GetMachine() : OpenGlMachine();
}

// The enumeration callback takes non-const char pointers, so each string goes to it as its own
// writable NUL-terminated copy.
std::vector<char> Writable(const std::string& text) {
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    return copy;
}

HRESULT Enumerate(LPDDENUMCALLBACKEXA callback, void* context, DWORD flags) {
    const DWORD known = DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES |
                        DDENUM_NONDISPLAYDEVICES;
    if (callback == nullptr || (flags & ~known)) {
        return DDERR_INVALIDPARAMS;
    }
    // The loop walks its own copy, so whatever the callback does to the current machine leaves
    // this enumeration as it began.
    const std::vector<D3D7AdapterSetup> adapters = CurrentMachine().adapters;
    for (const D3D7AdapterSetup& adapter : adapters) {
        GUID guid = adapter.guid;
        std::vector<char> description = Writable(adapter.description);
        std::vector<char> name = Writable(adapter.name);
        // The primary adapter is reported with a null GUID; stopping early with DDENUMRET_CANCEL
        // still returns DD_OK.
        if (callback(adapter.primary ? nullptr : &guid, description.data(), name.data(), context) ==
            DDENUMRET_CANCEL) {
            break;
        }
    }
    return DD_OK;
}

HRESULT Create(GUID* guid, void** directDraw, const GUID& iid) {
    if (directDraw == nullptr || iid != IID_IDirectDraw7) {
        return DDERR_INVALIDPARAMS;
    }
    const D3D7MachineSetup& machine = CurrentMachine();
    const D3D7AdapterSetup* adapter = FindAdapter(machine, guid);
    if (adapter == nullptr) {
        return DDERR_INVALIDDIRECTDRAWGUID;
    }
    // Only the OpenGL backend draws; objects made under any other backend get a null renderer and
    // draw nothing.
    std::unique_ptr<Renderer> renderer =
        g_backend == D3D7Backend::OpenGL ? MakeOpenGlRenderer() : nullptr;
    *directDraw =
        static_cast<IDirectDraw7*>(new DirectDraw7(machine, *adapter, std::move(renderer)));
    return DD_OK;
}

}  // namespace

HRESULT DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD flags) {
    return Logged(
        "", "DirectDrawEnumerateExA", [&] { return Args{Flag("flags", flags)}; },
        [&] { return Enumerate(callback, context, flags); });
}

HRESULT DirectDrawCreateEx(GUID* guid, void** directDraw, const GUID& iid) {
    // Nulled first, so that every failure leaves the caller's pointer null and the argument text
    // below reads null until Create has stored an object.
    if (directDraw != nullptr) {
        *directDraw = nullptr;
    }
    return Logged(
        "", "DirectDrawCreateEx",
        [&] {
            auto* made = directDraw && *directDraw
                             ? static_cast<DirectDraw7*>(static_cast<IDirectDraw7*>(*directDraw))
                             : nullptr;
            return Args{Guid(guid), Guid(&iid),
                        "-> " + (made ? made->Label() : std::string("null"))};
        },
        [&] { return Create(guid, directDraw, iid); });
}

namespace Platform {

void SetD3D7Backend(D3D7Backend backend) {
    g_backend = backend;
    // Calls are logged only under the recorder.
    CallLog::Instance().SetLogging(backend == D3D7Backend::Recorder);
}

D3D7Backend GetD3D7Backend() {
    return g_backend;
}

void LoseD3D7Device(HRESULT reason, int tests) {
    for (DirectDraw7* directDraw : DirectDraw7::All()) {
        directDraw->Lose(reason, tests);
    }
}

namespace D3D7Recorder {

// After a reset, PendingLoss on every live object reports DD_OK, and the log and machine start
// over.
void Reset() {
    CallLog::Instance().Reset();
    SetMachine(DefaultRecorderMachine());
    for (DirectDraw7* directDraw : DirectDraw7::All()) {
        directDraw->ClearLoss();
    }
}

}  // namespace D3D7Recorder

}  // namespace Platform
