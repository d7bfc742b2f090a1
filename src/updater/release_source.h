#pragma once
// Whose releases this build installs: the publisher's update server and the public keys that sign
// its releases. Both come from the build (the release keys file, see README), never from the
// update server.
#include <string>
#include <vector>

struct ReleaseSource {
    std::string server;             // the update server's base address (the setting overrides it)
    std::vector<std::string> keys;  // public keys as 130 hexadecimal digits: 04, X, Y
};

// The release source this program was built with. Defined by a file that the build generates
// from the release keys file.
ReleaseSource built_in_release();

// A build without a release key installs nothing: its updater stays off.
inline bool updates_enabled(const ReleaseSource& release) {
    return !release.keys.empty();
}
