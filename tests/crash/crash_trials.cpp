// Crash trials. Each trial draws a starting PC, runs a user's session with the Boost tab in a child
// process against the simulated PC, and kills that process with SIGKILL at a chosen moment. The
// simulated PC keeps its lasting state in a file that the child writes through on every change
// (written beside it and renamed over it, so the file itself is never torn), which is what a real
// PC keeps when a program is killed: every Windows setting change either happened or not, a file
// write may be cut short, a rename is whole. A fresh process then starts the program on what is
// left, runs "Revert everything" and compares the PC with the one the trial started from.
//
//   crash_trials [--trials N] [--seed S] [--verbose]
//
// Prints the trials run, the kill points reached (distinct places between two changes where a
// kill landed), the values lost, the files left unreadable and the switches whose history line is
// missing; exits with 1 when anything was lost or unreadable, or the history misses more than the
// one change a kill may cut.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "crash/pc_picture.h"
#include "crash/start_pc.h"
#include "crash/user_session.h"
#include "history/history.h"
#include "platform/paths.h"
#include "sim/sim_pc.h"
#include "tweaks/bulk.h"
#include "tweaks/records/backup_file.h"

namespace {

struct Options {
    int trials = 50;
    unsigned seed = 1;
    bool verbose = false;
};

struct Figures {
    int trials = 0;
    int killed = 0;
    int longest_session = 0;  // changes made by the longest session that ran to its end
    std::set<std::string> kill_points;
    int values_lost = 0;
    int trials_with_loss = 0;
    int files_unreadable = 0;
    int history_missing = 0;  // trials whose history lacks a switch on that backup.json shows
    int other_faults = 0;     // a recovery that could not run
    // Tweaks whose revert Windows refused in the fresh start (the power mode off the Balanced plan):
    // their records stay for a retry, which is not a loss as long as the values are the old ones.
    std::map<std::string, int> records_left;
    std::vector<std::string> examples;
};

// A file replaced whole: written beside it, then renamed over it.
void write_whole(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        std::_Exit(90);
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0)
            std::_Exit(91);
        at += static_cast<size_t>(n);
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        std::_Exit(92);
}

std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void send(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0)
            return;
        at += static_cast<size_t>(n);
    }
}

std::vector<std::string> read_lines(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<size_t>(n));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs `work` in a child process that reports through a pipe (a few lines: they fit in the pipe
// while the child runs). A child that stops itself with SIGSTOP is killed there with SIGKILL.
// Gives the reported lines and whether the child was killed.
template <class Work>
std::pair<std::vector<std::string>, bool> in_child(Work work) {
    int fds[2];
    if (::pipe(fds) != 0)
        std::exit(2);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        std::exit(2);
    if (pid == 0) {
        ::close(fds[0]);
        work(fds[1]);
        std::_Exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    bool killed = false;
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        killed = true;
    }
    std::vector<std::string> lines = read_lines(fds[0]);
    ::close(fds[0]);
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        lines.push_back("X the child process ended with status " + std::to_string(status));
    return {lines, killed};
}

std::string record_path(const char* name) {
    return join_path(trial_data_folder(), name);
}

bool has_switch_on(const std::vector<HistoryEvent>& history, const std::string& id) {
    return std::any_of(history.begin(), history.end(),
                       [&](const HistoryEvent& event) { return event.id == id && event.switched == SWITCHED_ON; });
}

// Every tweak whose old value backup.json holds was switched on by the program, and that switch has
// its line in the history: all of them but `may_miss`, the one a kill cut between its change and its
// line.
void check_history(const Backup& backup, const std::vector<HistoryEvent>& history, size_t may_miss, int report) {
    std::vector<std::string> missing;
    for (const Tweak& tweak : catalog())
        if (applied_by_us(backup, tweak.id) && !has_switch_on(history, tweak.id))
            missing.push_back(tweak.id);
    if (missing.size() <= may_miss)
        return;
    std::string ids;
    for (const std::string& id : missing)
        ids += " " + id;
    send(report, "H backup.json holds old values whose switch on is not in the history:" + ids);
}

// After the kill, before the program starts again: backup.json is readable unless it is the
// damaged file the PC started with; first_scan.json is the old complete file or a new complete one;
// every line of the history is a whole event (a kill leaves the last one whole or absent).
void check_records(const StartPc& start, size_t may_miss, int report) {
    const std::optional<std::string> history = sim::file_content(record_path(HISTORY_FILE));
    if (history) {
        const size_t lines = static_cast<size_t>(std::count(history->begin(), history->end(), '\n'));
        const bool ends_whole = history->empty() || history->back() == '\n';
        if (!ends_whole || parse_history(*history).size() != lines)
            send(report, "U history.jsonl holds a line that is not a whole event: " +
                             history->substr(history->size() > 60 ? history->size() - 60 : 0));
    }
    if (const std::optional<std::string> backup = sim::file_content(record_path("backup.json"))) {
        const std::optional<Backup> record = backup_from_json(*backup);
        if (!(start.backup_damaged && backup == start.backup_file) && !record)
            send(report, "U backup.json cannot be read: " + backup->substr(0, 60));
        if (record)
            check_history(*record, parse_history(history.value_or("")), may_miss, report);
    }
    const std::optional<std::string> first_scan = sim::file_content(record_path("first_scan.json"));
    if (first_scan == start.first_scan_file)
        return;
    const std::optional<FirstScan> record = first_scan ? first_scan_from_json(*first_scan) : std::nullopt;
    bool complete = record && !record->date.empty();
    for (const Tweak& tweak : catalog())
        complete = complete && record->states.count(tweak.id) != 0;
    if (!complete)
        send(report, "U first_scan.json is neither the old nor a new complete file: " +
                         (first_scan ? first_scan->substr(0, 60) : std::string("(gone)")));
}

// A backup.json that could not be read at the start is kept aside with its content.
void check_kept_aside(const StartPc& start, int report) {
    if (!start.backup_damaged)
        return;
    for (const std::string& name : sim::files_in(trial_data_folder()))
        if (name.rfind("backup.unreadable", 0) == 0 && sim::file_content(record_path(name.c_str())) == start.backup_file)
            return;
    send(report, "U the damaged backup.json was not kept aside");
}

// The fresh start on what the kill left: the program starts, the user clicks "Revert everything".
void recover(const std::string& state_file, const StartPc& start, const PcPicture& start_picture, size_t may_miss,
             int report) {
    if (!sim::restore_lasting_state(read_whole(state_file))) {
        send(report, "X the state file cannot be read");
        return;
    }
    check_records(start, may_miss, report);
    TweakEngine engine = load_tweak_engine(start.game_folder);
    (void)revert_all(engine, start.game_folder);
    for (const Tweak& tweak : engine.catalog)
        if (applied_by_us(engine.backup, tweak.id))
            send(report, "R " + tweak.id);
    check_kept_aside(start, report);
    for (const std::string& line : differences(start_picture, take_picture()))
        send(report, "L " + line);
}

void run_trial(unsigned seed, const std::string& state_file, Figures& figures) {
    std::mt19937 random(seed);
    const StartPc start = build_start_pc(random);
    const PcPicture start_picture = take_picture();
    write_whole(state_file, sim::lasting_state());
    // A quarter of the kills land among the first changes, where the start-up writes its records;
    // the others anywhere up to past the end of a long session (a trial whose session ends first
    // is not killed, and still checked).
    const int last_kill = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 12 : 160;
    const int kill_at = std::uniform_int_distribution<int>(1, last_kill)(random);

    auto [session, killed] = in_child([&](int report) {
        int changes = 0;
        std::string last = "start";
        sim::set_change_observer([&](const std::string& what) {
            if (++changes == kill_at) {
                send(report, "K after " + last + " / before " + what);
                ::raise(SIGSTOP);  // the trial program kills it here
            }
            write_whole(state_file, sim::lasting_state());
            last = what;
        });
        run_session(random, start.game_folder);
        send(report, "E " + std::to_string(changes));
    });
    const size_t may_miss = killed ? 1 : 0;  // a session that ran to its end wrote every line
    const auto [recovery, unused] =
        in_child([&](int report) { recover(state_file, start, start_picture, may_miss, report); });
    (void)unused;

    figures.trials++;
    figures.killed += killed ? 1 : 0;
    int lost = 0;
    for (const std::string& line : session) {
        if (line.rfind("K ", 0) == 0)
            figures.kill_points.insert(line.substr(2));
        else if (line.rfind("E ", 0) == 0)
            figures.longest_session = std::max(figures.longest_session, std::atoi(line.c_str() + 2));
    }
    for (const std::string& line : recovery) {
        if (line.rfind("R ", 0) == 0) {
            figures.records_left[line.substr(2)]++;
            continue;
        }
        lost += line[0] == 'L' ? 1 : 0;
        figures.files_unreadable += line[0] == 'U' ? 1 : 0;
        figures.history_missing += line[0] == 'H' ? 1 : 0;
        figures.other_faults += line[0] == 'X' ? 1 : 0;
        if (figures.examples.size() < 40)
            figures.examples.push_back("seed " + std::to_string(seed) + " (" +
                                       (session.empty() ? std::string("?") : session.front()) + "): " + line);
    }
    figures.values_lost += lost;
    figures.trials_with_loss += lost > 0 ? 1 : 0;
}

Options read_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--trials" && i + 1 < argc)
            options.trials = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--verbose")
            options.verbose = true;
        else {
            std::fprintf(stderr, "usage: crash_trials [--trials N] [--seed S] [--verbose]\n");
            std::exit(2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = read_options(argc, argv);
    const auto started = std::chrono::steady_clock::now();
    std::string folder = (std::filesystem::temp_directory_path() / "zb-crash-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string state_file = folder + "/pc.state";
    Figures figures;
    for (int t = 0; t < options.trials; t++)
        run_trial(options.seed + static_cast<unsigned>(t), state_file, figures);
    std::filesystem::remove_all(folder);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("trials run:           %d (%d killed, %d ran to the end) in %.1f s\n", figures.trials, figures.killed,
                figures.trials - figures.killed, seconds);
    std::printf("kill points reached:  %zu (the longest session made %d changes)\n", figures.kill_points.size(),
                figures.longest_session);
    std::printf("values lost:          %d (in %d trials)\n", figures.values_lost, figures.trials_with_loss);
    std::printf("files unreadable:     %d\n", figures.files_unreadable);
    std::printf("history lines missing: %d trials\n", figures.history_missing);
    std::printf("other faults:         %d\n", figures.other_faults);
    for (const auto& [id, count] : figures.records_left)
        std::printf("records left after Revert everything (Windows refused the revert): %s in %d trials\n",
                    id.c_str(), count);
    if (options.verbose)
        for (const std::string& point : figures.kill_points)
            std::printf("  kill point: %s\n", point.c_str());
    for (const std::string& example : figures.examples)
        std::printf("  %s\n", example.c_str());
    return figures.values_lost == 0 && figures.files_unreadable == 0 && figures.history_missing == 0 &&
                   figures.other_faults == 0
               ? 0
               : 1;
}
