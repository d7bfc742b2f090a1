#pragma once
// A file's bytes, read-only, for as long as the view lives. Windows maps it, so that only the
// pages read are loaded: a CJK font of 20 MB costs the few glyphs the window draws.
#include <cstddef>
#include <memory>
#include <string>

class FileView {
public:
    virtual ~FileView() = default;
    virtual const void* data() const = 0;
    virtual std::size_t size() const = 0;
};

// Null when the file cannot be opened or is empty.
std::shared_ptr<const FileView> map_file(const std::string& path);
