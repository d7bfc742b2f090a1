// The simulated user's preferred UI languages.
#include <mutex>

#include "i18n/ui_languages.h"
#include "sim/sim_pc.h"

namespace {

std::mutex languages_mutex;
std::vector<std::string> languages = {"en-US"};

}  // namespace

namespace sim {

// Replaces the whole list under the lock; preferred_ui_languages returns a copy made under it, so
// a reader on another thread never sees half a change.
void set_ui_languages(std::vector<std::string> tags) {
    std::lock_guard<std::mutex> lock(languages_mutex);
    languages = std::move(tags);
}

}  // namespace sim

std::vector<std::string> preferred_ui_languages() {
    std::lock_guard<std::mutex> lock(languages_mutex);
    return languages;
}
