// The libFuzzer entry of one reader's target; the build names the feed in ZB_FUZZ_FEED.
#include "fuzz/feeds.h"
#include "sim/sim_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sim::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZB_FUZZ_FEED(data, size);
    return 0;
}
