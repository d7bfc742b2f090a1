// Benchmark: the cleaner's folder walk against a bare enumeration of the same tree through the
// same calls (open each folder relative to its parent without following links, list it, read what
// the handle is), in one run. Prints files per second of both, their ratio (target: at least 0.8)
// and the most heap either held at once over a tree of 10,000 and of 100,000 files: the walk keeps
// no list of files, so its peak must not grow with the number of files.
//
// Natively it walks real folders through the test build's file layer; built for Windows it runs on
// the real Windows calls (under Wine here). The tree goes into the folder given as the only
// argument, or into the system's temporary folder.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "clean/folder_access.h"
#include "clean/walk.h"

namespace fs = std::filesystem;

namespace {

// Heap in use and its peak since the last reset, counted by the replaced operator new/delete.
std::atomic<long long> heap_now{0};
std::atomic<long long> heap_peak{0};

void reset_peak() {
    heap_peak = heap_now.load();
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + 16);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const long long now = heap_now += static_cast<long long>(size);
    long long peak = heap_peak;
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + 16;
}

void operator delete(void* pointer) noexcept {
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - 16;
    heap_now -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

using Clock = std::chrono::steady_clock;

// `files` files of 100 bytes, 100 to a folder, in folders nested three deep.
void make_tree(const fs::path& root, int files) {
    fs::create_directories(root);
    const std::string bytes(100, 'x');
    for (int i = 0; i < files; i++) {
        const int folder = i / 100;
        const fs::path dir = root / ("a" + std::to_string(folder / 100)) / ("b" + std::to_string(folder / 10 % 10)) /
                             ("c" + std::to_string(folder % 10));
        if (i % 100 == 0)
            fs::create_directories(dir);
        std::ofstream(dir / ("file" + std::to_string(i) + ".tmp"), std::ios::binary) << bytes;
    }
}

// The bare enumeration: the same opens, listings and handle reads as the walk, no rules.
std::uint64_t bare_count(OpenItem& folder) {
    std::uint64_t files = 0;
    list_folder(folder, [&](const EntryInfo& entry) {
        if (entry.reparse_point)
            return;
        if (!entry.directory) {
            files++;
            return;
        }
        OpenItemPtr sub = open_child(folder, entry.name, OpenFor::Listing);
        if (sub && item_info(*sub))
            files += bare_count(*sub);
    });
    return files;
}

struct Figures {
    double seconds = 0.0;
    std::uint64_t files = 0;
    long long peak_heap = 0;
};

template <class Run>
Figures measure(Run run) {
    reset_peak();
    const long long before = heap_now;
    const Clock::time_point start = Clock::now();
    const std::uint64_t files = run();
    return Figures{std::chrono::duration<double>(Clock::now() - start).count(), files, heap_peak - before};
}

Figures bare(const std::string& root) {
    return measure([&] {
        OpenItemPtr top = open_top_folder(root);
        return top ? bare_count(*top) : 0;
    });
}

Figures walk(const std::string& root) {
    // Rules that read every name and time, like the temp folders': everything is older than 0 days.
    const WalkRules rules{0, std::vector<std::string>{".tmp"}, true};
    return measure([&] { return walk_folder(root, rules, WalkMode::Measure).files; });
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "zb_walk_bench";
    std::error_code ec;
    fs::remove_all(base, ec);
    std::printf("walk_folder against a bare enumeration with the same calls\n");
    for (int files : {10000, 100000}) {
        const fs::path root = base / std::to_string(files);
        make_tree(root, files);
        const std::string path = root.string();
        (void)walk(path);  // warm the file system's caches once
        Figures best_bare, best_walk;
        for (int round = 0; round < 5; round++) {  // best of five, alternating
            const Figures b = bare(path), w = walk(path);
            if (round == 0 || b.seconds < best_bare.seconds)
                best_bare = b;
            if (round == 0 || w.seconds < best_walk.seconds)
                best_walk = w;
        }
        std::printf("%7d files: bare %8.0f files/s (%llu seen, peak heap %lld bytes)\n", files,
                    best_bare.files / best_bare.seconds, static_cast<unsigned long long>(best_bare.files),
                    best_bare.peak_heap);
        std::printf("%7d files: walk %8.0f files/s (%llu counted, peak heap %lld bytes)\n", files,
                    best_walk.files / best_walk.seconds, static_cast<unsigned long long>(best_walk.files),
                    best_walk.peak_heap);
        std::printf("%7d files: walk speed / bare speed = %.2f (target at least 0.80)\n", files,
                    best_bare.seconds / best_walk.seconds);
    }
    fs::remove_all(base, ec);
    return 0;
}
