#include <gtest/gtest.h>

#include <thread>

#include "sim/sim_pc.h"
#include "ui/jobs.h"
#include "ui/redraw.h"

TEST(ResultSlot, PutReplacesAndTakeEmpties) {
    ResultSlot<int> slot;
    EXPECT_FALSE(slot.take().has_value());
    slot.put(1);
    slot.put(2);  // an untaken older result is dropped
    EXPECT_EQ(slot.take(), std::optional<int>(2));
    EXPECT_FALSE(slot.take().has_value());
}

TEST(RedrawSignal, EarliestRequestWinsAndIsTakenWhenDue) {
    sim::reset();
    sim::set_clock(100.0);
    int wakes = 0;
    RedrawSignal redraw([&] { wakes++; });
    EXPECT_FALSE(redraw.deadline().has_value());

    redraw.request_after(6.0);
    redraw.request_after(1.0);
    redraw.request_after(3.0);  // later than the pending one: no new wake
    EXPECT_EQ(redraw.deadline(), std::optional<double>(101.0));
    EXPECT_EQ(wakes, 2);

    EXPECT_FALSE(redraw.take_due(100.5));
    EXPECT_TRUE(redraw.take_due(101.0));
    EXPECT_FALSE(redraw.take_due(200.0));  // taken once

    redraw.request();
    EXPECT_TRUE(redraw.take_due(100.0));
    sim::reset();
}

TEST(Jobs, ResultArrivesInTheSlotAndAsksForARedraw) {
    sim::reset();
    auto slot = std::make_shared<ResultSlot<Outcome>>();
    std::atomic<int> wakes{0};
    auto redraw = std::make_shared<RedrawSignal>([&] { wakes++; });
    ASSERT_TRUE(start_job(slot, redraw, [] { return Outcome{true, "done"}; }));

    std::optional<Outcome> outcome;
    for (int i = 0; i < 2000 && !outcome; i++) {
        outcome = slot->take();
        if (!outcome)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->text, "done");
    // The redraw follows the put; wait for it the same way.
    for (int i = 0; i < 2000 && wakes.load() == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(wakes.load(), 1);
}
