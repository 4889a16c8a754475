/*
 * Implements the 3D interface of a secondary buffer. It holds a reference to the buffer for its
 * whole life and passes each accepted position to it, marked immediate or deferred. QueryInterface
 * answers its own interface and hands every other one to the buffer.
 */
#include "platform/dsound/DS3DBuffer.h"

#include "platform/dsound/DSSecondaryBuffer.h"
#include "platform/dsound/DSTestHooks.h"

namespace Platform {

DS3DBuffer::DS3DBuffer(DSSecondaryBuffer* buffer) : buffer_(buffer) {
    buffer_->AddRef();
}

DS3DBuffer::~DS3DBuffer() {
    buffer_->Release();
}

HRESULT DS3DBuffer::QueryInterface(REFIID iid, LPVOID* object) {
    if (object == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *object = nullptr;
    if (HRESULT failure = DSTestHooks::InjectedFailure("IDirectSound3DBuffer::QueryInterface")) {
        return failure;
    }
    if (iid == IID_IDirectSound3DBuffer) {
        AddRef();
        *object = static_cast<IDirectSound3DBuffer*>(this);
        return DS_OK;
    }
    // Every other interface, including the sound buffer's own, comes from the buffer.
    return buffer_->QueryInterface(iid, object);
}

HRESULT DS3DBuffer::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
    if (HRESULT failure = DSTestHooks::InjectedFailure("IDirectSound3DBuffer::SetPosition")) {
        return failure;
    }
    // Any other apply value is refused before the position reaches the buffer.
    if (apply != DS3D_IMMEDIATE && apply != DS3D_DEFERRED) {
        return DSERR_INVALIDPARAM;
    }
    buffer_->SetSpatialPosition({x, y, z}, apply == DS3D_DEFERRED);
    return DS_OK;
}

}  // namespace Platform
