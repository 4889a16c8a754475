#pragma once
// The 3D interface of a secondary buffer made with DSBCAPS_CTRL3D; it keeps the
// buffer alive while it exists.

#include "platform/dsound/ComObject.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

class DSSecondaryBuffer;

class DS3DBuffer : public ComObject<IDirectSound3DBuffer> {
public:
    // The 3D interface of the buffer (takes a reference to it).
    explicit DS3DBuffer(DSSecondaryBuffer* buffer);
    ~DS3DBuffer() override;

    HRESULT QueryInterface(REFIID iid, LPVOID* object) override;
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;

private:
    DSSecondaryBuffer* buffer_;
};

}  // namespace Platform
