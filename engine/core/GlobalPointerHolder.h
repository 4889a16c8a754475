#pragma once

namespace QuenzaEngine {

// Makes one instance of each engine service reachable from anywhere.
template <class T>
class GlobalPointerHolder {
public:
    // Stores the instance when one is given; returns the stored instance (null until set).
    static T* GetInstance(T* instance = nullptr) {
        if (instance != nullptr) {
            s_instance = instance;
        }
        return s_instance;
    }

    // Empties the holder: later users find no instance rather than a deleted one.
    static void ClearInstance() { s_instance = nullptr; }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace QuenzaEngine
