/*
 * Builds the path afresh on each call; creating the folder is left to the caller.
 */
#include "platform/data_folder.h"

#include <optional>

#include "platform/environment.h"
#include "platform/paths.h"

std::string data_folder() {
    const std::optional<std::string> appdata = environment_variable("APPDATA");
    return join_path(appdata ? *appdata : std::string("."), "ZintraBoost");
}
