/*
 * Joins disk access to the profile reader and writer: loading passes the whole text to
 * read_profile with this program's own ids, and saving renames only once the temporary file is
 * written.
 */
#include "profile/profile_file.h"

#include "platform/files.h"

Result<Profile> load_profile_file(const std::string& path) {
    const std::optional<std::string> text = read_file(path);
    if (!text)
        return Result<Profile>::failure("Cannot read the settings file " + path + ".");
    return read_profile(*text, profile_vocabulary());  // refuses a file over the limit itself
}

Status save_profile_file(const std::string& path, const Profile& profile) {
    const std::string temporary = path + ".tmp";
    if (Status written = save_file(temporary, write_profile(profile)); !written.ok())
        return written;
    return rename_file(temporary, path);
}
