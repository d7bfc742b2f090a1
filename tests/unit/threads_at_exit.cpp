// Every test program ends only after the jobs its tests started (a preview still being read when a
// test passed) have ended: a job must not read the simulated PC while the program's statics are
// destroyed.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"

namespace {

class ThreadsEndFirst : public ::testing::Environment {
public:
    void TearDown() override { EXPECT_TRUE(sim::wait_for_threads(60.0)) << "a job of a test still runs"; }
};

::testing::Environment* const threads_end_first = ::testing::AddGlobalTestEnvironment(new ThreadsEndFirst);

}  // namespace
