// The simulated file dialogs: they answer what the test chose (cancelled at boot).
#include <mutex>

#include "platform/file_dialogs.h"
#include "sim/sim_pc.h"

namespace {

// Stands in for the open and save dialogs: both record what was asked and return the one answer
// that the test has set, with none meaning cancelled.
std::mutex dialog_mutex;
std::optional<std::string> answer;
std::vector<std::string> asked;

// The answer is not used up, so later dialogs of either kind get it too. The request is recorded
// even when the dialog is cancelled.
std::optional<std::string> answer_for(const std::string& what) {
    std::lock_guard<std::mutex> lock(dialog_mutex);
    asked.push_back(what);
    return answer;
}

}  // namespace

namespace sim {

void reset_file_dialogs() {
    std::lock_guard<std::mutex> lock(dialog_mutex);
    answer.reset();
    asked.clear();
}

void set_file_dialog_answer(std::optional<std::string> path) {
    std::lock_guard<std::mutex> lock(dialog_mutex);
    answer = std::move(path);
}

std::vector<std::string> file_dialogs_shown() {
    std::lock_guard<std::mutex> lock(dialog_mutex);
    return asked;
}

}  // namespace sim

std::optional<std::string> ask_open_settings_path() {
    return answer_for("open");
}

std::optional<std::string> ask_save_settings_path(const std::string& suggested_name) {
    return answer_for("save " + suggested_name);
}
