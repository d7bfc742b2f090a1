// Times every reader of outside data on inputs of growing size and prints the time per input byte
// at each size. A reader that takes linear time shows about the same figure at every size; the
// last column is the highest figure at any size over the smallest size's figure. Inputs: each seed of the
// reader's fuzz corpus repeated up to the size, and runs of single characters that parsers
// handle one by one (brackets, quotes, backslashes, digits, "%", separators, invalid bytes).
//   reader_scaling_bench [max bytes, default 1048576]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/feeds.h"
#include "sim/sim_pc.h"

namespace {

struct Pattern {
    std::string label;
    std::string unit;  // repeated up to the size
};

std::vector<Pattern> patterns_for(const std::string& feed) {
    std::vector<Pattern> patterns;
    const std::filesystem::path corpus = std::filesystem::path(ZB_SOURCE_DIR) / "tests/fuzz/corpus" / feed;
    std::vector<std::filesystem::path> seeds;
    if (std::filesystem::is_directory(corpus))
        for (const auto& entry : std::filesystem::directory_iterator(corpus))
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    for (const std::filesystem::path& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!bytes.empty())
            patterns.push_back({"seed " + seed.filename().string(), bytes});
    }
    for (const char* unit : {"a", " ", "\\", "/", "\"", "[", "{\"a\":", "0", "%", ".", "-", "=", "\n", "\r\n",
                             "\xFF", "\xE2\x80", "\n@@\n", "\"path\"\t\"C:\\\\L\"\n"})
        patterns.push_back({"run of " + std::string(unit), unit});
    return patterns;
}

std::string grown(const std::string& unit, std::size_t size) {
    std::string out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    out.resize(size);
    return out;
}

// Seconds of one call, the best of a few so that a stray pause does not count.
double time_once(FeedFunction feed, const std::string& input) {
    double best = 1e9;
    for (int round = 0; round < 3; round++) {
        const auto start = std::chrono::steady_clock::now();
        feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
        if (seconds > 0.5)
            break;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t max_size = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1u << 20;
    std::vector<std::size_t> sizes;
    for (std::size_t size = 4096; size <= max_size; size *= 4)
        sizes.push_back(size);
    sim::reset();

    std::printf("%-18s %-28s", "reader", "input");
    for (std::size_t size : sizes)
        std::printf(" %9zuB", size);
    std::printf("  %s\n", "growth (ns/byte, highest over smallest size)");
    double worst_growth = 0.0;
    std::string worst;
    for (const ReaderFeed& reader : READER_FEEDS) {
        for (const Pattern& pattern : patterns_for(reader.name)) {
            sim::reset();  // what an earlier reader's feed left in the simulated PC goes
            std::string label = pattern.label;
            for (char& c : label)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                    c = '?';
            std::printf("%-18s %-28.28s", reader.name, label.c_str());
            double first = 0.0, highest = 0.0;
            for (std::size_t size : sizes) {
                const double ns_per_byte = time_once(reader.feed, grown(pattern.unit, size)) * 1e9 / size;
                std::printf(" %8.1fns", ns_per_byte);
                std::fflush(stdout);
                if (first == 0.0)
                    first = std::max(ns_per_byte, 0.1);
                highest = std::max(highest, ns_per_byte);
            }
            const double growth = highest / first;
            std::printf("  %.2f\n", growth);
            if (growth > worst_growth) {
                worst_growth = growth;
                worst = std::string(reader.name) + " / " + label;
            }
        }
    }
    std::printf("largest growth of time per byte between %zu and %zu bytes: %.2f (%s)\n", sizes.front(), sizes.back(),
                worst_growth, worst.c_str());
    return 0;
}
