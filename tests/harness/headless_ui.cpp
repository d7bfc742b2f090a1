/*
 * Runs Dear ImGui without a window or a renderer, so that tests can draw a view, inspect the
 * result and operate it. While frame() runs the draw callback, Dear ImGui's test-engine hooks find
 * the harness through the context and pass it the reported items; items_ keeps them in the order
 * first reported, and index_ maps an id to its position there. Lookups answer from the last frame,
 * so one has to be drawn first. Input is simulated by changing ImGuiIO and drawing further frames.
 */
#include "harness/headless_ui.h"

#include <algorithm>
#include <cstdarg>
#include <fstream>
#include <iterator>

#include "i18n/characters.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error; use_language turns that into
// its return value.
std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HeadlessUi* harness_of(ImGuiContext* ctx) {
    return static_cast<HeadlessUi*>(ctx->TestEngine);
}

// Cuts at the first "##", where Dear ImGui's id-only text begins: "Save##2" gives "Save", and
// "##list" gives an empty label, which labels() leaves out.
std::string visible_part(const char* label) {
    std::string text(label);
    const size_t hidden = text.find("##");
    return hidden == std::string::npos ? text : text.substr(0, hidden);
}

}  // namespace

// Dear ImGui's test-engine hooks.
void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, const ImRect& bb, ImGuiID id) {
    if (HeadlessUi* ui = harness_of(ctx))
        ui->on_item_add(id, bb);
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* ctx, ImGuiID id, const char* label, ImGuiItemStatusFlags status) {
    if (HeadlessUi* ui = harness_of(ctx))
        ui->on_item_info(id, label, status);
}

// Dear ImGui built with its test-engine hooks refers to this function and the next, so both must
// be defined for the program to link.
void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) {
    return nullptr;
}

HeadlessUi::HeadlessUi(ImVec2 display_size, float scale) : display_size_(display_size) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    context_->TestEngine = this;
    context_->TestEngineHookItems = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    for (int key = 0; key < ImGuiKey_COUNT; key++)
        io.KeyMap[key] = key;  // simulated key presses use the key enum as their index
    sans_ = read_file(std::string(ZB_FONT_DIR) + "/DejaVuSans.ttf");
    mono_ = read_file(std::string(ZB_FONT_DIR) + "/DejaVuSansMono.ttf");
    fonts_ = build_fonts(*io.Fonts, {sans_.data(), sans_.size()}, {mono_.data(), mono_.size()}, scale);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The pixels are not used: the call makes the atlas build its texture, which NewFrame needs
    // and no render backend does here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

// Call it between frames, as Dear ImGui locks the font atlas during one. The fonts are rebuilt
// even when the CJK font could not be read; only the result, false, tells.
bool HeadlessUi::use_language(const LanguageFile& language) {
    ImGui::SetCurrentContext(context_);
    if (cjk_.empty())
        cjk_ = read_file(ZB_CJK_TEST_FONT);
    FontSources sources;
    sources.sans = {sans_.data(), sans_.size()};
    sources.mono = {mono_.data(), mono_.size()};
    sources.cjk = {cjk_.data(), cjk_.size()};
    sources.characters = catalog_characters(language);
    ImGuiIO& io = ImGui::GetIO();
    fonts_ = build_fonts(*io.Fonts, sources, fonts_.scale);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    return !cjk_.empty();
}

HeadlessUi::~HeadlessUi() {
    ImGui::DestroyContext(context_);
}

void HeadlessUi::frame(const std::function<void()>& draw) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = display_size_;
    io.DeltaTime = 1.0f / 60.0f;
    // Cleared before NewFrame, which already opens the fallback window and so can report items.
    // Pointers from find() and nav_item() end here.
    items_.clear();
    index_.clear();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
}

// When several items show the same label, the one reported first wins.
const DrawnItem* HeadlessUi::find(std::string_view label) const {
    for (const DrawnItem& item : items_)
        if (item.label == label)
            return &item;
    return nullptr;
}

std::vector<std::string> HeadlessUi::labels() const {
    std::vector<std::string> out;
    for (const DrawnItem& item : items_)
        if (!item.label.empty())
            out.push_back(item.label);
    return out;
}

// Looks at vertices, not pixels: a shape that covers the rectangle with all its corners outside
// adds nothing, and a colour repeats for each vertex that has it.
std::vector<ImU32> HeadlessUi::colours_in(const ImRect& rect) const {
    std::vector<ImU32> colours;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; i++)
        for (const ImDrawVert& vertex : data->CmdLists[i]->VtxBuffer)
            if (rect.Contains(vertex.pos))
                colours.push_back(vertex.col);
    return colours;
}

std::vector<ImU32> HeadlessUi::colours_of(std::string_view label) const {
    const DrawnItem* item = find(label);
    if (!item)
        return {};
    std::vector<ImU32> colours = colours_in(item->rect);
    // Sorted because std::unique removes only neighbouring duplicates; the drawing order is lost.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

void HeadlessUi::press_key(ImGuiKey key, const std::function<void()>& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[key] = true;
    frame(draw);
    io.KeysDown[key] = false;
    frame(draw);
}

// Sends no key to Dear ImGui: the callback gets the direction, 1 or -1, for one frame and then 0,
// and has to move the focus itself.
void HeadlessUi::press_tab(bool shift, const std::function<void(int)>& draw) {
    frame([&] { draw(shift ? -1 : 1); });
    frame([&] { draw(0); });
}

const DrawnItem* HeadlessUi::nav_item() const {
    auto found = index_.find(context_->NavId);
    return found == index_.end() ? nullptr : &items_[found->second];
}

std::vector<DrawnItem> HeadlessUi::focusable() const {
    std::vector<DrawnItem> out;
    for (const DrawnItem& item : items_)
        // Dear ImGui's fallback window adds its title bar, and hides itself at the frame's end.
        if (item.control && !item.disabled && item.window->Active)
            out.push_back(item);
    return out;
}

std::string HeadlessUi::nav_label() const {
    const ImGuiID id = context_->NavId;
    auto found = index_.find(id);
    return found == index_.end() ? std::string() : items_[found->second].label;
}

bool HeadlessUi::hover(std::string_view label, const std::function<void()>& draw) {
    const DrawnItem* item = find(label);
    if (!item)
        return false;
    // Read before the first frame, which clears items_ and leaves the pointer dangling. The mouse
    // stays here after the return.
    ImGui::GetIO().MousePos = item->rect.GetCenter();
    frame(draw);
    frame(draw);
    frame(draw);
    return true;
}

bool HeadlessUi::click(std::string_view label, const std::function<void()>& draw) {
    const DrawnItem* item = find(label);
    if (!item)
        return false;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = item->rect.GetCenter();
    frame(draw);  // hover
    // Dear ImGui samples the button once per frame, so press and release each need their own. The
    // result says that the item was found, not that it reacted.
    io.MouseDown[0] = true;
    frame(draw);  // press
    io.MouseDown[0] = false;
    frame(draw);  // release: the click lands here
    return true;
}

void HeadlessUi::on_item_add(ImGuiID id, const ImRect& rect) {
    // Dear ImGui calls this from ItemAdd, with the item's data set; the views' text names call it
    // directly, over a text item without an id.
    const ImGuiLastItemData& last = context_->LastItemData;
    // A text item has id 0, so a name reported over it under another id does not match and
    // focusable() leaves it out.
    const bool control = last.ID == id;
    const bool disabled = control && (last.InFlags & ImGuiItemFlags_Disabled) != 0;
    auto found = index_.find(id);
    if (found != index_.end()) {
        DrawnItem& item = items_[found->second];
        item.rect = rect;
        item.control = item.control || control;
        // A text name says nothing about being disabled, so only a control's own report changes
        // this.
        item.disabled = control ? disabled : item.disabled;
        item.window = context_->CurrentWindow;
        return;
    }
    // The size before push_back is the new item's position: with four items stored, it gets 4.
    index_[id] = items_.size();
    DrawnItem item{id, rect, {}};
    item.control = control;
    item.disabled = disabled;
    item.window = context_->CurrentWindow;
    items_.push_back(item);
}

void HeadlessUi::on_item_info(ImGuiID id, const char* label, ImGuiItemStatusFlags status) {
    auto found = index_.find(id);
    // Without an earlier report of its rectangle the item gets an empty one, in which colours_of
    // finds nothing; a later on_item_add fills it in.
    if (found == index_.end()) {
        index_[id] = items_.size();
        items_.push_back(DrawnItem{id, ImRect(), visible_part(label), status, context_->CurrentWindow});
        return;
    }
    items_[found->second].label = visible_part(label);
    items_[found->second].status = status;
}
