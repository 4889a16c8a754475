#pragma once
// The reference count shared by the DirectSound stand-in's objects.

#include "platform/Win32Types.h"

namespace Platform {

// Implements AddRef and Release of an interface; the object starts with one
// reference and deletes itself when the last one goes.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    // Adds a reference and returns the new count.
    ULONG AddRef() override { return ++references_; }

    // Drops a reference and deletes the object at zero.
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    ULONG references_ = 1;
};

}  // namespace Platform
