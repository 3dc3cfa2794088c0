// What Windows shows under each program's Properties, the icon Explorer shows, and the manifest
// the program is started with, read back from the built programs beside this test.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The patch's name and version as CMake hands them to the resources: the project's version.
#include "program_version.h"

namespace {

struct Program {
    const char* title;
    const char* fileName;
    const char* description;
    const char* icon;  // its own, of the patch's family
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.fileName;
}

std::string besideThisTest(const std::string& name) {
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string own(path, length);
    return own.substr(0, own.find_last_of("\\/") + 1) + name;
}

// The version resource of a file, as the Properties page reads it.
class VersionInfo {
  public:
    explicit VersionInfo(const std::string& file) {
        DWORD unused = 0;
        const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &unused);
        if (size != 0) {
            data_.resize(size);
            if (!GetFileVersionInfoA(file.c_str(), 0, size, data_.data())) {
                data_.clear();
            }
        }
    }

    bool found() const { return !data_.empty(); }

    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueA(data_.data(), "\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // A string of the first language the file names; "<none>" when there is none.
    std::string text(const std::string& key) const {
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueA(data_.data(), "\\VarFileInfo\\Translation", &value, &size) ||
            size < 2 * sizeof(WORD)) {
            return "<none>";
        }
        const WORD* language = static_cast<const WORD*>(value);
        char block[64];
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", language[0],
                      language[1]);
        if (!VerQueryValueA(data_.data(), (block + key).c_str(), &value, &size) || size == 0) {
            return "<none>";
        }
        return static_cast<const char*>(value);
    }

  private:
    std::vector<char> data_;
};

// A program's resources, as the system reads them from the file.
class Resources {
  public:
    explicit Resources(const std::string& file)
        : module_(LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~Resources() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    bool loaded() const { return module_ != nullptr; }

    // The bytes of one resource; empty when there is none.
    std::string bytes(LPCSTR type, WORD id) const {
        if (module_ == nullptr) {
            return {};
        }
        HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
        if (found == nullptr) {
            return {};
        }
        const DWORD size = SizeofResource(module_, found);
        HGLOBAL loaded = LoadResource(module_, found);
        const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
        return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
    }

  private:
    HMODULE module_;
};

// The text of the manifest resource the system reads when the program starts.
std::string manifestOf(const std::string& file) {
    return Resources(file).bytes(RT_MANIFEST, 1);
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = length; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// One image of an icon: its size as the directory gives it (0 for 256) and its bytes.
struct IconImage {
    unsigned width;
    unsigned height;
    unsigned bitsPerPixel;
    std::string bytes;
};

// The images of the .ico file the build embeds.
std::vector<IconImage> imagesOfIconFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<IconImage> images;
    if (file.size() < 6) {
        return images;
    }
    const std::size_t count = littleEndian(file, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::size_t size = littleEndian(file, entry + 8, 4);
        const std::size_t offset = littleEndian(file, entry + 12, 4);
        images.push_back({static_cast<unsigned char>(file.at(entry)),
                          static_cast<unsigned char>(file.at(entry + 1)),
                          littleEndian(file, entry + 6, 2), file.substr(offset, size)});
    }
    return images;
}

// The images of a program's icon group 1, each found through the group as Explorer finds it.
std::vector<IconImage> imagesOfIconGroup(const Resources& resources) {
    const std::string group = resources.bytes(RT_GROUP_ICON, 1);
    std::vector<IconImage> images;
    if (group.size() < 6) {
        return images;
    }
    const std::size_t count = littleEndian(group, 4, 2);
    for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        const std::size_t entry = 6 + 14 * i;
        const WORD id = static_cast<WORD>(littleEndian(group, entry + 12, 2));
        images.push_back({static_cast<unsigned char>(group.at(entry)),
                          static_cast<unsigned char>(group.at(entry + 1)),
                          littleEndian(group, entry + 6, 2), resources.bytes(RT_ICON, id)});
    }
    return images;
}

class ProgramResources : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramResources, VersionResourceNamesTheProgramAndThePatch) {
    const Program& program = GetParam();
    const VersionInfo info(besideThisTest(program.fileName));
    ASSERT_TRUE(info.found()) << "error " << GetLastError();

    const VS_FIXEDFILEINFO* fixed = info.fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The project's version, four numbers (1.0 is 1.0.0.0): the high word of each half first.
    const DWORD version[] = {PELLOX_VERSION_NUMBERS};
    static_assert(sizeof version / sizeof version[0] == 4, "four version numbers");
    EXPECT_EQ(fixed->dwFileVersionMS, version[0] << 16 | version[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, version[2] << 16 | version[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, version[0] << 16 | version[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, version[2] << 16 | version[3]);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    char fileVersion[64];
    std::snprintf(fileVersion, sizeof fileVersion, "%lu.%lu.%lu.%lu",
                  static_cast<unsigned long>(version[0]), static_cast<unsigned long>(version[1]),
                  static_cast<unsigned long>(version[2]), static_cast<unsigned long>(version[3]));
    EXPECT_EQ(info.text("ProductName"), "Sorrel-Patch");
    EXPECT_EQ(info.text("FileDescription"), program.description);
    EXPECT_EQ(info.text("CompanyName"), "Sorrel-Patch developers");
    EXPECT_EQ(info.text("LegalCopyright"), "Copyright (C) 2026 Sorrel-Patch developers");
    EXPECT_EQ(info.text("FileVersion"), fileVersion);
    // As the zip's name and the readme write it: "1.0".
    EXPECT_EQ(info.text("ProductVersion"), PELLOX_PRODUCT_VERSION);
    EXPECT_EQ(info.text("InternalName"), program.fileName);
    EXPECT_EQ(info.text("OriginalFilename"), program.fileName);
}

TEST_P(ProgramResources, IconIsItsOwnInEverySize) {
    const std::string file = besideThisTest(GetParam().fileName);
    // What Explorer shows: the file's first icon group, and there is only the one.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(
                  ExtractIconA(GetModuleHandleA(nullptr), file.c_str(), static_cast<UINT>(-1))),
              1u);

    const Resources resources(file);
    ASSERT_TRUE(resources.loaded()) << "error " << GetLastError();
    const std::vector<IconImage> expected = imagesOfIconFile(besideThisTest(GetParam().icon));
    ASSERT_FALSE(expected.empty()) << "no " << GetParam().icon << " beside the test";
    const std::vector<IconImage> embedded = imagesOfIconGroup(resources);
    ASSERT_EQ(embedded.size(), expected.size());
    bool large = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(embedded[i].width, expected[i].width) << "image " << i;
        EXPECT_EQ(embedded[i].height, expected[i].height) << "image " << i;
        EXPECT_EQ(embedded[i].bitsPerPixel, 32u) << "image " << i;
        EXPECT_TRUE(embedded[i].bytes == expected[i].bytes) << "image " << i;
        large = large || expected[i].width == 0;  // 0 stands for 256
    }
    EXPECT_TRUE(large) << "no 256-pixel image for large icons";

    // The system makes an icon of it, in the size it shows large icons in.
    HICON extracted = nullptr;
    EXPECT_EQ(ExtractIconExA(file.c_str(), 0, &extracted, nullptr, 1), 1u);
    if (extracted != nullptr) {
        ICONINFO info{};
        EXPECT_TRUE(GetIconInfo(extracted, &info));
        if (info.hbmColor != nullptr) {
            BITMAP colour{};
            GetObjectA(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXICON));
            DeleteObject(info.hbmColor);
        }
        if (info.hbmMask != nullptr) {
            DeleteObject(info.hbmMask);
        }
        DestroyIcon(extracted);
    }
}

TEST_P(ProgramResources, ManifestAsksForTheUsersRightsSharpTextAndThemedControlsOnWindows7To11) {
    const std::string file = besideThisTest(GetParam().fileName);
    const std::string manifest = manifestOf(file);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource, error " << GetLastError();
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
    for (const char* windowsVersion : {
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
         }) {
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + windowsVersion + "\"/>"),
                  std::string::npos)
            << windowsVersion;
    }
    // Sharp text at any scaling: Windows 7 to 8.1 read dpiAware, 10 and 11 dpiAwareness.
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true/PM</dpiAware>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2</dpiAwareness>"),
              std::string::npos)
        << manifest;
    // Message boxes in the system's own look: the common controls of version 6.
    EXPECT_NE(manifest.find("<assemblyIdentity type=\"win32\" "
                            "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos) << manifest;

    // The system's own reader takes it, the common controls found, as it must for the program
    // to start at all.
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    EXPECT_NE(activation, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    if (activation != INVALID_HANDLE_VALUE) {
        ReleaseActCtx(activation);
    }
}

const Program kPrograms[] = {
    {"Installer", "pellox_06.exe", "Sorrel-Patch installer", "pellox_06.ico"},
    {"Uninstaller", "Pellox-UnInstall.exe", "Sorrel-Patch uninstaller", "Pellox-UnInstall.ico"},
    {"RetirementTool", "korvel.exe", "Sorrel-Patch retirement tool", "korvel.ico"},
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) { return std::string(param.param.title); });

// Three programs, three icons: Explorer shows each program with its own, in every size.
TEST(ProgramIcons, DifferFromEachOtherInEverySize) {
    std::vector<std::vector<IconImage>> icons;
    for (const Program& program : kPrograms) {
        const Resources resources(besideThisTest(program.fileName));
        ASSERT_TRUE(resources.loaded()) << program.fileName << ": error " << GetLastError();
        icons.push_back(imagesOfIconGroup(resources));
        ASSERT_FALSE(icons.back().empty()) << program.fileName;
    }
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            ASSERT_EQ(icons[a].size(), icons[b].size()) << "one family: the same sizes";
            for (std::size_t i = 0; i < icons[a].size(); ++i) {
                EXPECT_EQ(icons[a][i].width, icons[b][i].width) << "image " << i;
                EXPECT_FALSE(icons[a][i].bytes == icons[b][i].bytes)
                    << kPrograms[a].fileName << " and " << kPrograms[b].fileName << ", image " << i;
            }
        }
    }
}

}  // namespace
