#pragma once
// What one customer wants: the food names, in the order of the balloon's places.

#include <string>
#include <vector>

namespace Mirabon {

class Order {
public:
    virtual ~Order() = default;

    std::vector<std::string> foods;
};

}  // namespace Mirabon
