// The simulated PC's files, viewed whole: the bytes are read once into the view.
#include "platform/files.h"
#include "platform/mapped_file.h"

namespace {

class ReadView final : public FileView {
public:
    explicit ReadView(std::string bytes) : bytes_(std::move(bytes)) {}
    const void* data() const override { return bytes_.data(); }
    std::size_t size() const override { return bytes_.size(); }

private:
    std::string bytes_;
};

}  // namespace

std::shared_ptr<const FileView> map_file(const std::string& path) {
    std::optional<std::string> bytes = read_file(path);
    if (!bytes || bytes->empty())
        return nullptr;
    return std::make_shared<ReadView>(std::move(*bytes));
}
