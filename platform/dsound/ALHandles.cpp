/*
 * Creates single OpenAL source and buffer names, returning an empty handle when generation reports
 * an error.
 */
#include "platform/dsound/ALHandles.h"

namespace Platform {

ALSource MakeALSource() {
    // Clears any earlier error, so the check below reflects only this call.
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    return alGetError() == AL_NO_ERROR ? ALSource(name) : ALSource();
}

ALBuffer MakeALBuffer() {
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    return alGetError() == AL_NO_ERROR ? ALBuffer(name) : ALBuffer();
}

}  // namespace Platform
