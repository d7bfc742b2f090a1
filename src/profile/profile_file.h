#pragma once
// Settings files on disk, for the window's Open and Save As and for the command line.
#include <string>

#include "core/result.h"
#include "profile/profile.h"

// Reads and checks the file; a file that cannot be read, is larger than PROFILE_LIMIT or is refused
// gives one line saying why.
Result<Profile> load_profile_file(const std::string& path);

// Writes the file whole: to a temporary file beside it, then moved over it, so that a settings file
// is never left half written.
Status save_profile_file(const std::string& path, const Profile& profile);
