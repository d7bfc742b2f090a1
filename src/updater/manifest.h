#pragma once
// version.json, the update server's manifest: what it offers and how to check the download.
#include <string>
#include <string_view>

#include "core/result.h"

struct Info {
    std::string version;  // as written, e.g. "0.11.0" or "v0.11"
    std::string file;     // the executable's name under the base address
    std::string sha256;   // 64 hexadecimal digits, either case, maybe with white space around
    std::string notes;    // read and not used
};

// Reads the manifest strictly: one JSON object; "version", "file" and "sha256" are required
// strings, "notes" an optional string, other keys are ignored. A key given twice fails with
// "duplicate field `key`", a missing one with "missing field `key`"; syntax and type errors name
// their place (" at line L column C").
Result<Info> read_manifest(std::string_view text);

// A file name the updater may fetch: no folder part ("/" or "\") and no "..".
bool is_safe_file_name(std::string_view file);
