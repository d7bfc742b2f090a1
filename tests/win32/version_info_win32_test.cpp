// What Explorer, Task Manager and Windows' loader read from the two shipped files: the version
// information, the icon and the manifest, read back from the built ZintraBoost.exe and
// ZintraBoost.com.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

// What sets one shipped program apart from the other; the values both have in common are written
// out in the tests.
struct ShippedFile {
    const char* path;
    const char* file_name;
    const char* description;
    const char* execution_level;
};

// The window program asks for administrator rights when it starts, while the console twin runs
// with the rights of whoever calls it.
const ShippedFile SHIPPED_FILES[] = {
    {ZB_WINDOW_PROGRAM, "ZintraBoost.exe", "Zintra Boost", "requireAdministrator"},
    {ZB_CONSOLE_PROGRAM, "ZintraBoost.com", "Zintra Boost console twin", "asInvoker"},
};

// Gives an empty block both when the file has no version information and when reading it fails, so
// callers have one condition to check. They must check it before querying, since the queries read
// from the block's data.
std::vector<unsigned char> version_block(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> block(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// An absent field reads as "(absent)", so that the failure names it.
std::string version_string(std::vector<unsigned char>& block, const std::wstring& field) {
    void* value = nullptr;
    UINT length = 0;
    // The strings are filed under language and code page: 0409 is US English and 04b0 is 1200,
    // Unicode. Strings stored under another pair would read as absent.
    const std::wstring query = L"\\StringFileInfo\\040904b0\\" + field;
    if (!::VerQueryValueW(block.data(), query.c_str(), &value, &length) || value == nullptr)
        return "(absent)";
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return from_wide(text);
}

// Reads the manifest with id 1, the one Windows applies when it starts a program. Each step that
// fails gives an empty string.
std::string embedded_manifest(HMODULE module) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (found == nullptr)
        return "";
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded == nullptr ? nullptr : ::LockResource(loaded);
    // The resource is plain bytes with no promised NUL at the end, so its length has to come from
    // SizeofResource.
    return bytes == nullptr ? "" : std::string(static_cast<const char*>(bytes), ::SizeofResource(module, found));
}

}  // namespace

TEST(ShippedFiles, CarryTheFullVersionInformation) {
    for (const ShippedFile& file : SHIPPED_FILES) {
        SCOPED_TRACE(file.file_name);
        std::vector<unsigned char> block = version_block(to_wide(file.path));
        // Stops the test here, because the queries below need a block with data in it.
        ASSERT_FALSE(block.empty()) << "no version information in " << file.path;
        EXPECT_EQ(version_string(block, L"CompanyName"), "Zintra Boost contributors");
        EXPECT_EQ(version_string(block, L"FileDescription"), file.description);
        EXPECT_EQ(version_string(block, L"FileVersion"), "0.10.0.0");
        EXPECT_EQ(version_string(block, L"ProductVersion"), "0.10.0.0");
        EXPECT_EQ(version_string(block, L"ProductName"), "Zintra Boost");
        EXPECT_EQ(version_string(block, L"LegalCopyright"), "Copyright (c) 2027 Zintra Boost contributors. MIT License.");
        EXPECT_EQ(version_string(block, L"InternalName"), file.file_name);
        EXPECT_EQ(version_string(block, L"OriginalFilename"), file.file_name);

        // The numbers Explorer's Details tab and installers compare.
        void* value = nullptr;
        UINT length = 0;
        // The root query gives the fixed numeric record, not a string. The pointer leads into the
        // block, which has to stay alive while the record is read.
        ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", &value, &length));
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        // The high 16 bits hold the first number and the low 16 bits the second, so 0.10 is 0 and
        // 10, or 0x0000000A; 1.2 would be 0x00010002. These numbers are stored apart from the
        // strings above, so a version change has to reach both.
        EXPECT_EQ(fixed->dwFileVersionMS, 0x0000000Au);  // 0.10
        EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);  // .0.0
        EXPECT_EQ(fixed->dwProductVersionMS, 0x0000000Au);
        EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    }
}

TEST(ShippedFiles, CarryTheIconAndAManifestOfTheirOwn) {
    for (const ShippedFile& file : SHIPPED_FILES) {
        SCOPED_TRACE(file.file_name);
        // Opened as data, the program does not run and needs no elevation, even the one whose
        // manifest asks for administrator rights. The handle must stay open while its resources
        // are read.
        const UniqueModule module(::LoadLibraryExW(to_wide(file.path).c_str(), nullptr,
                                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(module) << "cannot open " << file.path;
        EXPECT_NE(::FindResourceW(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr)  // RT_GROUP_ICON
            << "no icon";

        const std::string manifest = embedded_manifest(module.get());
        ASSERT_FALSE(manifest.empty()) << "no manifest";
        // The quotes are part of the search, so the level has to match as a whole:
        // level="asInvoker" for the console twin.
        EXPECT_NE(manifest.find(std::string("level=\"") + file.execution_level + "\""), std::string::npos) << manifest;
        EXPECT_NE(manifest.find("version=\"0.10.0.0\""), std::string::npos) << manifest;
        EXPECT_NE(manifest.find("Copyright (c) 2027 Zintra Boost contributors. MIT License.</description>"),
                  std::string::npos) << manifest;
        // Windows 10 and Windows 11 share this id.
        EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos)
            << manifest;
    }
}
