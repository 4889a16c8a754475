/*
 * Implements the 3D listener over a primary buffer, which it holds a reference to for its whole
 * life. Position and orientation go to the device core that the primary buffer reaches through
 * Core(), either applied at once or kept until CommitDeferredSettings. Every other interface is
 * answered by the primary buffer.
 */
#include "platform/dsound/DS3DListener.h"

#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSPrimaryBuffer.h"
#include "platform/dsound/DSTestHooks.h"

namespace Platform {

using DSTestHooks::InjectedFailure;

DS3DListener::DS3DListener(DSPrimaryBuffer* primary) : primary_(primary) {
    primary_->AddRef();
}

DS3DListener::~DS3DListener() {
    primary_->Release();
}

HRESULT DS3DListener::QueryInterface(REFIID iid, LPVOID* object) {
    if (object == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *object = nullptr;
    if (HRESULT failure = InjectedFailure("IDirectSound3DListener::QueryInterface")) {
        return failure;
    }
    if (iid == IID_IDirectSound3DListener) {
        AddRef();
        *object = static_cast<IDirectSound3DListener*>(this);
        return DS_OK;
    }
    // Interfaces other than the listener, such as the primary buffer's own, come from the primary
    // buffer.
    return primary_->QueryInterface(iid, object);
}

HRESULT DS3DListener::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
    if (HRESULT failure = InjectedFailure("IDirectSound3DListener::SetPosition")) {
        return failure;
    }
    if (apply != DS3D_IMMEDIATE && apply != DS3D_DEFERRED) {
        return DSERR_INVALIDPARAM;
    }
    // Deferred settings wait in the core until CommitDeferredSettings calls CommitDeferred.
    primary_->Core().SetListenerPosition({x, y, z}, apply == DS3D_DEFERRED);
    return DS_OK;
}

HRESULT DS3DListener::SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront,
                                     D3DVALUE xTop, D3DVALUE yTop, D3DVALUE zTop, DWORD apply) {
    if (HRESULT failure = InjectedFailure("IDirectSound3DListener::SetOrientation")) {
        return failure;
    }
    if (apply != DS3D_IMMEDIATE && apply != DS3D_DEFERRED) {
        return DSERR_INVALIDPARAM;
    }
    // The front and top vectors are passed as given, without any normalising or checks.
    primary_->Core().SetListenerOrientation({xFront, yFront, zFront, xTop, yTop, zTop},
                                            apply == DS3D_DEFERRED);
    return DS_OK;
}

HRESULT DS3DListener::CommitDeferredSettings() {
    if (HRESULT failure = InjectedFailure("IDirectSound3DListener::CommitDeferredSettings")) {
        return failure;
    }
    // Applies all deferred settings held by the core, listener and buffers alike.
    primary_->Core().CommitDeferred();
    return DS_OK;
}

}  // namespace Platform
