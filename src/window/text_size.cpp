/*
 * Moves a text size along a fixed list of percentages, which must stay in ascending order.
 */
#include "window/text_size.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<int, 9> STEPS = {80, 90, 100, 110, 125, 140, 160, 180, 200};

}  // namespace

int text_step(int percent) {
    int nearest = STEPS.front();
    for (int step : STEPS)
        if (std::abs(step - percent) < std::abs(nearest - percent))
            nearest = step;
    return nearest;
}

int larger_text(int percent) {
    const int current = text_step(percent);
    for (int step : STEPS)
        if (step > current)
            return step;
    return current;
}

int smaller_text(int percent) {
    const int current = text_step(percent);
    // The last step below current wins, so 110 gives 100; at 80 none is found and current stays.
    int below = current;
    for (int step : STEPS)
        if (step < current)
            below = step;
    return below;
}
