/*
 * Remembers powercfg's answers by their exact arguments, so that a repeated question costs no
 * second start. run() looks in the stored answers, then in a stored plan listing, then in the
 * registry, and starts the tool last. prefetch() fills the same store ahead of time, merging
 * questions about one plan into a single listing and running what remains in parallel. The threads
 * share answers_, which mutex_ guards.
 */
#include <algorithm>
#include <map>

#include "core/run_together.h"
#include "power/plan_listing.h"
#include "power/power.h"
#include "power/power_registry.h"
#include "text/ascii.h"

namespace {

// "/qh SCHEME SUBGROUP SETTING"
bool asks_one_setting(const std::vector<std::string>& args) {
    return args.size() == 4 && args[0] == "/qh";
}

bool is_current_scheme(const std::string& scheme) {
    return ascii_equal_ignoring_case(scheme, "SCHEME_CURRENT");
}

}  // namespace

void PowercfgMemo::prefetch(const std::vector<std::vector<std::string>>& calls, size_t at_once) {
    std::vector<std::vector<std::string>> distinct;
    for (const std::vector<std::string>& args : calls) {
        if (std::find(distinct.begin(), distinct.end(), args) != distinct.end())
            continue;
        // Calls the registry answers are stored at once and left out of the count below, so they
        // cannot cause a listing.
        if (std::optional<Result<std::string>> known = from_registry(args)) {
            std::lock_guard<std::mutex> lock(mutex_);
            answers_.emplace(args, std::move(*known));
            continue;
        }
        distinct.push_back(args);
    }
    // Several settings of one plan cost one powercfg start: the plan's whole listing, which also
    // names the active plan. run() cuts each answer out of it.
    std::map<std::string, int> settings_asked;
    // Counted per plan as spelled in the call. Two settings of plan A and one of plan B give A=2
    // and B=1: A's listing and B's single question are asked, two starts in place of three.
    for (const std::vector<std::string>& args : distinct)
        if (asks_one_setting(args))
            settings_asked[args[1]]++;
    std::vector<std::vector<std::string>> asked;
    bool lists_current = false;
    for (const auto& [scheme, count] : settings_asked)
        if (count > 1) {
            asked.push_back(plan_listing_args(scheme));
            lists_current = lists_current || is_current_scheme(scheme);
        }
    for (const std::vector<std::string>& args : distinct) {
        const bool listed = asks_one_setting(args) && settings_asked[args[1]] > 1;
        // The question for the active plan is dropped only when a listing of the current plan is
        // fetched, as that one names it.
        if (!listed && !(lists_current && args == active_scheme_args()))
            asked.push_back(args);
    }
    std::vector<std::function<void()>> questions;
    // Each question holds its own copy of the arguments. The result can be dropped because run()
    // has stored it by then.
    for (const std::vector<std::string>& args : asked)
        questions.push_back([this, args] { (void)run(args); });
    run_together(questions, at_once);
}

std::optional<Result<std::string>> PowercfgMemo::from_registry(const std::vector<std::string>& args) const {
    if (reads_ == PowerReads::ToolsOnly)
        return std::nullopt;
    return powercfg_answer_from_registry(args);
}

// Reads answers_ without locking, so the caller must hold mutex_, as run() does; locking again
// here would lock a std::mutex twice on one thread.
std::optional<std::string> PowercfgMemo::from_listing(const std::vector<std::string>& args) const {
    const bool active = args == active_scheme_args();
    if (!active && !asks_one_setting(args))
        return std::nullopt;
    auto listing = answers_.find(plan_listing_args(active ? "SCHEME_CURRENT" : args[1]));
    // A failed listing says nothing about the single setting, which then takes the remaining steps
    // of run().
    if (listing == answers_.end() || !listing->second.ok())
        return std::nullopt;
    // A setting the listing lacks is asked for on its own: powercfg's own answer stays the truth.
    if (active)
        return plan_line_of_listing(listing->second.value());
    return setting_in_listing(listing->second.value(), args[2], args[3]);
}

Result<std::string> PowercfgMemo::run(const std::vector<std::string>& args) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = answers_.find(args);
        if (found != answers_.end())
            return found->second;
        // The piece cut out is stored under its own arguments, so the next call finds it without
        // going through the listing again.
        if (std::optional<std::string> cut = from_listing(args))
            return answers_.emplace(args, Result<std::string>::success(std::move(*cut))).first->second;
    }
    if (std::optional<Result<std::string>> known = from_registry(args)) {
        std::lock_guard<std::mutex> lock(mutex_);
        return answers_.emplace(args, std::move(*known)).first->second;
    }
    // Not under the lock, so that the prefetching threads run their tools at the same time.
    Result<std::string> answer = run_powercfg(args);
    std::lock_guard<std::mutex> lock(mutex_);
    // Two threads can both miss and ask the same question. emplace keeps the answer stored first
    // and both return that one. Failures are kept as well, so a failed question is not tried
    // again.
    return answers_.emplace(args, std::move(answer)).first->second;
}
