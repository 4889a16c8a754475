#pragma once
// A profile that stands in for the current one while it lives: loaded from
// the current profile's file, made current, and calling onSave at each save
// with its fields as they are written, so that a test sees every save a
// change makes and what each one held. The earlier profile is current again
// when it goes.
//
//     WatchedProfile watched(profiles);
//     watched.onSave = [&] { moneyAtEachSave.push_back(watched.money); };

#include <functional>

#include "framework/ProfileManagerBase.h"
#include "game/gameplay/Profile.h"

namespace Mirabon::Testing {

class WatchedProfile : public Profile {
public:
    explicit WatchedProfile(GameFramework::ProfileManagerBase& profiles)
        : Profile(profiles.GetCurrentProfile()->fileName, profiles.GetFolder()),
          profiles(profiles),
          original(profiles.GetCurrentProfile()) {
        profiles.SelectProfile(this, false);
    }
    ~WatchedProfile() override { profiles.SelectProfile(original, false); }
    WatchedProfile(const WatchedProfile&) = delete;
    WatchedProfile& operator=(const WatchedProfile&) = delete;

    void WriteBody(QuenzaEngine::FileBinary& file) override {
        if (onSave) {
            onSave();
        }
        Profile::WriteBody(file);
    }

    std::function<void()> onSave;

private:
    GameFramework::ProfileManagerBase& profiles;
    GameFramework::ProfileBase* original;
};

}  // namespace Mirabon::Testing
