#pragma once
// The base of the loading screens: the start-up screen loads a data keeper
// step by step, one step a frame, and the level loading screen loads a day's
// keeper at once. The keeper belongs to the application object; the screen
// holds it only while it is open.

#include "framework/GUIFrameworkWindow.h"

namespace GameTools {
class DataKeeper;
}

namespace GameFramework {

class GUILoadingWindowBase : public GUIFrameworkWindow {
public:
    GUILoadingWindowBase() = default;
    ~GUILoadingWindowBase() override = default;

    // Forgets the keeper and the finished flag.
    void Hide() override;
    // Stores the opener and the keeper to load; not finished.
    virtual void Open(int opener, GameTools::DataKeeper* keeper);

    // Loads everything the keeper holds queued at once; finished. Without a
    // keeper nothing happens.
    void LoadAll();
    // One step of staged loading; finished when the keeper's load step has
    // reached its custom step count + 101. Without a keeper nothing happens.
    void LoadStep();

    bool IsFinished() const { return finished; }
    GameTools::DataKeeper* GetDataKeeper() const { return dataKeeper; }

protected:
    GameTools::DataKeeper* dataKeeper = nullptr;
    bool finished = false;
};

}  // namespace GameFramework
