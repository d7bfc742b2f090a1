#include "updater/check_cycle.h"

#include <filesystem>
#include <optional>

#include "app_info.h"
#include "entry/program_start.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process_info.h"
#include "text/ascii.h"
#include "text/unicode.h"
#include "updater/fetch.h"
#include "updater/manifest.h"
#include "updater/relaunch.h"
#include "updater/sha256.h"
#include "updater/signed_manifest.h"
#include "updater/status_trace.h"
#include "updater/update_server.h"
#include "updater/version.h"

namespace {

const char* const NO_OWN_PATH = "could not determine the path of the running program";

const char* state_name(UpdateState state) {
    switch (state) {
    case UpdateState::Checking: return "Checking";
    case UpdateState::UpToDate: return "UpToDate";
    case UpdateState::Downloading: return "Downloading";
    case UpdateState::Ready: return "Ready";
    case UpdateState::Failed: return "Failed";
    case UpdateState::Off: return "Off";
    }
    return "?";
}

void publish(const UpdaterLinks& links, UpdateState state, std::string text = {}) {
    trace_update_status(text.empty() ? state_name(state) : std::string(state_name(state)) + ": " + text);
    links.status->set(UpdateStatus{state, std::move(text)});
    if (links.redraw)
        links.redraw->request();
}

// Steps 8 to 12: the verified executable, or the message to show. Nothing is written here.
Result<std::string> download_checked(const std::string& base, const Info& info) {
    if (!is_safe_file_name(info.file))
        return Result<std::string>::failure("bad file name in version.json");
    // A larger download is cut at the limit, and then fails the hash check.
    Result<Fetched> fetched = fetch(download_address(base, info.file), DOWNLOAD_LIMIT);
    if (!fetched.ok())
        return Result<std::string>::failure(fetched.error());
    std::string& bytes = fetched.value().body;
    Result<std::string> digest = sha256_hex(bytes);
    if (!digest.ok())
        return Result<std::string>::failure("download check failed (" + digest.error() + "), nothing was changed");
    if (digest.value() != ascii_lower(trim_text(info.sha256)))
        return Result<std::string>::failure("download check failed (hash mismatch), nothing was changed");
    if (bytes.size() < SMALLEST_EXE || bytes.compare(0, 2, "MZ") != 0)
        return Result<std::string>::failure("download is not a valid exe, nothing was changed");
    return Result<std::string>::success(std::move(bytes));
}

std::optional<std::string> own_path() {
    std::optional<std::filesystem::path> exe = executable_path();
    if (!exe)
        return std::nullopt;
    return exe->u8string();
}

// Steps 13 to 17: the new executable takes the running one's place, which becomes the old file.
Status swap_in(const std::string& bytes) {
    const std::optional<std::string> exe = own_path();
    if (!exe)
        return Status::failure(NO_OWN_PATH);
    const std::string new_file = std::filesystem::u8path(*exe).replace_extension("new.exe").u8string();
    const std::string old_file = leftover_path(std::filesystem::u8path(*exe)).u8string();

    Status saved = save_file(new_file, bytes);
    if (!saved.ok())
        return Status::failure("could not save the update: " + saved.error());
    delete_file(old_file);  // a leftover of an earlier update; if it stays, the rename below says so
    Status aside = rename_file(*exe, old_file);
    if (!aside.ok())
        return Status::failure("could not replace the exe: " + aside.error());
    Status in_place = rename_file(new_file, *exe);
    if (!in_place.ok()) {
        (void)rename_file(old_file, *exe);  // the previous program goes back; nothing more can be done
        return Status::failure("could not replace the exe: " + in_place.error());
    }
    return Status::success();
}

// Steps 19 and 20: no cleaning run, restore point or bulk action is cut off. The restart is
// claimed in the same atomic step that finds no such job running, and from then on none can
// start; a job that started just before the claim makes it fail, and the wait goes on. The new
// program waits for this one's single-instance mutex.
void restart_when_idle(const UpdaterLinks& links) {
    while (!links.busy->claim_restart())
        pause_seconds(UPDATER_PAUSE_SECONDS);
    pause_seconds(PAUSE_BEFORE_RESTART);
    if (std::optional<std::string> exe = own_path())
        (void)start_program_detached(*exe, AFTER_UPDATE_FLAG);
    end_process_now(0);  // also when the start failed: the program on disk is already the new one
}

}  // namespace

CycleEnd run_check_cycle(const ReleaseSource& release, const UpdaterLinks& links) {
    publish(links, UpdateState::Checking);
    // Steps 2 to 5, with the signature checked before any field of the manifest is read.
    Result<std::string> base = usable_base_address(release.server);
    Result<Info> manifest = base.ok() ? fetch_signed_manifest(base.value(), release.keys)
                                      : Result<Info>::failure("could not reach the update server (" + base.error() + ")");
    if (!manifest.ok()) {
        publish(links, UpdateState::Failed, manifest.error());
        return CycleEnd::Wait;
    }
    const Info& info = manifest.value();
    if (!is_newer_version(info.version, APP_VERSION)) {
        publish(links, UpdateState::UpToDate);
        return CycleEnd::Wait;
    }

    publish(links, UpdateState::Downloading, info.version);
    Result<std::string> bytes = download_checked(base.value(), info);
    if (!bytes.ok()) {
        publish(links, UpdateState::Failed, bytes.error());
        return CycleEnd::Wait;
    }
    Status swapped = swap_in(bytes.value());
    if (!swapped.ok()) {
        publish(links, UpdateState::Failed, swapped.error());
        return CycleEnd::Wait;
    }

    publish(links, UpdateState::Ready, info.version);
    restart_when_idle(links);
    return CycleEnd::ProcessEnded;
}

void wait_for_next_check(const UpdaterLinks& links) {
    for (int i = 0; i < PAUSES_BETWEEN_CHECKS; i++) {
        if (links.check_now->value.exchange(false))
            return;
        pause_seconds(UPDATER_PAUSE_SECONDS);
    }
}

void run_updater(const ReleaseSource& release, const UpdaterLinks& links) {
    while (run_check_cycle(release, links) == CycleEnd::Wait)
        wait_for_next_check(links);
}
