#pragma once
// A customer of the objects' café with everything it is given: the carried
// food, the day's money, the floating texts and an order of its own.

#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/CursorFood.h"
#include "game/gameplay/Customer.h"
#include "game/gameplay/CustomerMood.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/Order.h"
#include "tests/framework/AudioRecorder.h"
#include "tests/game/support/CafeObjectsFixture.h"

namespace Mirabon::Testing {

class CustomerFixture : public CafeObjectsFixture {
protected:
    void DestroyServices() override {
        customer.reset();
        texts.reset();
        cursor.reset();
        recorder.reset();
        audio.reset();
        CafeObjectsFixture::DestroyServices();
    }

    // Loads the café and makes the customer of the kind at the place.
    Customer& Make(const std::vector<std::string>& foods, float costMultiplier = 1.0f,
                   std::uint32_t place = 0, float mood = 0.5f) {
        if (gameData == nullptr) {
            Load();
        }
        if (cursor == nullptr) {
            cursor = std::make_unique<CursorFood>(gameData.get(), root);
            texts = std::make_unique<GUIGameLogicTextManager>(Tools().GetTextTool(),
                                                              Tools().GetFontTool(), "tip", root);
        }
        order.foods = foods;
        customer = std::make_unique<Customer>(audio.get(), gameData.get(), &Tools(), cursor.get(),
                                              root, &finances, texts.get(), mood, &order,
                                              gameData->customers[0], place, costMultiplier);
        return *customer;
    }
    // One frame of the customer (with or without running moods) and the texts.
    void Tick(bool moodsRun = true) {
        Frame([&] {
            customer->Update(moodsRun);
            texts->Update();
        });
    }
    // Frames until the customer reaches the state (at most the seconds);
    // the seconds it took.
    double RunUntilState(std::uint32_t state, double limit, bool moodsRun = true) {
        double time = 0.0;
        while (customer->GetState() != state && time < limit) {
            Tick(moodsRun);
            time += kCafeFrame;
        }
        return time;
    }

    // A manager without sound device whose requests the recorder keeps.
    std::unique_ptr<GameFramework::AudioManager> audio =
        std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f);
    std::unique_ptr<GameFramework::Testing::AudioRecorder> recorder =
        std::make_unique<GameFramework::Testing::AudioRecorder>(*audio);
    Finances finances;
    Order order;
    std::unique_ptr<CursorFood> cursor;
    std::unique_ptr<GUIGameLogicTextManager> texts;
    std::unique_ptr<Customer> customer;
};

}  // namespace Mirabon::Testing
