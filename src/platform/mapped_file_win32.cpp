/*
 * Opens a file, checks its size, maps it and wraps the view in a shared object, giving null as
 * soon as a step fails. The file and mapping handles close when map_file returns; the view is
 * unmapped when the last shared_ptr goes, and pointers from data() end with it.
 */
#include "platform/mapped_file.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

using UniqueKernel = UniqueWin32<HANDLE, KernelHandleTraits>;

// Owns the view; a copy would unmap the same address twice, so copying is deleted.
class MappedView final : public FileView {
public:
    MappedView(const void* view, std::size_t size) : view_(view), size_(size) {}
    ~MappedView() override { ::UnmapViewOfFile(view_); }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    const void* data() const override { return view_; }
    std::size_t size() const override { return size_; }

private:
    const void* view_;
    std::size_t size_;
};

}  // namespace

std::shared_ptr<const FileView> map_file(const std::string& path) {
    const UniqueKernel file(::CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return nullptr;
    LARGE_INTEGER size{};
    // Windows refuses to map an empty file, so it stops here.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0)
        return nullptr;
    // The view keeps the mapping alive after both handles are closed.
    const UniqueKernel mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return nullptr;
    // Offset 0 and length 0 map the whole file.
    const void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (!view)
        return nullptr;
    return std::make_shared<MappedView>(view, static_cast<std::size_t>(size.QuadPart));
}
