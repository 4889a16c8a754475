#pragma once
// The 3D listener, obtained from a primary buffer made with DSBCAPS_CTRL3D; it
// keeps the primary buffer alive while it exists.

#include "platform/dsound/ComObject.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSPrimaryBuffer;

class DS3DListener : public ComObject<IDirectSound3DListener> {
public:
    // The listener of the primary buffer's device (takes a reference to the buffer).
    explicit DS3DListener(DSPrimaryBuffer* primary);
    ~DS3DListener() override;

    HRESULT QueryInterface(REFIID iid, LPVOID* object) override;
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront, D3DVALUE xTop,
                           D3DVALUE yTop, D3DVALUE zTop, DWORD apply) override;
    HRESULT CommitDeferredSettings() override;

private:
    DSPrimaryBuffer* primary_;
};

}  // namespace Platform
