#pragma once
// Owning handles for OpenAL objects. Names are deleted on the context that is
// current when the handle goes, so owners make their context current first.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <utility>

namespace Platform {

struct ALCDeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ALCContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
};
using ALCDevicePtr = std::unique_ptr<ALCdevice, ALCDeviceCloser>;
using ALCContextPtr = std::unique_ptr<ALCcontext, ALCContextDestroyer>;

// One OpenAL object name (a source or a buffer), deleted with its handle.
template <void (*Delete)(ALsizei, const ALuint*)>
class ALName {
public:
    ALName() = default;
    explicit ALName(ALuint name) : name_(name) {}
    ALName(ALName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    ALName& operator=(ALName&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    ALName(const ALName&) = delete;
    ALName& operator=(const ALName&) = delete;
    ~ALName() {
        if (name_ != 0) {
            Delete(1, &name_);
        }
    }

    // The OpenAL name (0 when empty).
    ALuint Get() const { return name_; }

private:
    ALuint name_ = 0;
};

inline void DeleteALSource(ALsizei count, const ALuint* names) {
    alDeleteSources(count, names);
}
inline void DeleteALBuffer(ALsizei count, const ALuint* names) {
    alDeleteBuffers(count, names);
}

using ALSource = ALName<DeleteALSource>;
using ALBuffer = ALName<DeleteALBuffer>;

// A new source or buffer name, empty when OpenAL has none left.
ALSource MakeALSource();
ALBuffer MakeALBuffer();

}  // namespace Platform
