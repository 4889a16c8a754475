#pragma once

namespace QuenzaEngine {

// Holds one object, or null, and deletes it when replaced or destroyed.
template <class T>
class OwnedPointer {
public:
    // Takes ownership of the object (null holds nothing).
    explicit OwnedPointer(T* object = nullptr) : object(object) {}
    // Deletes the held object.
    ~OwnedPointer() { delete object; }
    OwnedPointer(const OwnedPointer&) = delete;
    OwnedPointer& operator=(const OwnedPointer&) = delete;

    // Deletes the held object unless it is the new one, then holds the new one.
    void Reset(T* newObject = nullptr) {
        if (newObject != object && object != nullptr) {
            delete object;
        }
        object = newObject;
    }

    // The held object, or null.
    T* Get() const { return object; }
    // Member access to the held object.
    T* operator->() const { return object; }
    // The held object itself.
    T& operator*() const { return *object; }

private:
    T* object;
};

}  // namespace QuenzaEngine
