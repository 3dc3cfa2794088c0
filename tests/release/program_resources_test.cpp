// What Windows shows under each program's Properties, and the manifest it reads at the start,
// read back from the built programs beside this test.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* title;
    const char* fileName;
    const char* description;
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

// The text of the manifest resource the system reads when the program starts.
std::string manifestOf(const std::string& file) {
    HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST)) {
        const DWORD size = SizeofResource(module, found);
        HGLOBAL loaded = LoadResource(module, found);
        const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
        if (bytes != nullptr) {
            text.assign(static_cast<const char*>(bytes), size);
        }
    }
    FreeLibrary(module);
    return text;
}

class ProgramResources : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramResources, VersionResourceNamesTheProgramAndThePatch) {
    const Program& program = GetParam();
    const VersionInfo info(besideThisTest(program.fileName));
    ASSERT_TRUE(info.found()) << "error " << GetLastError();

    const VS_FIXEDFILEINFO* fixed = info.fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // 1.0.0.0: the high words of each half come first.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(info.text("ProductName"), "Pellox patch");
    EXPECT_EQ(info.text("FileDescription"), program.description);
    EXPECT_EQ(info.text("CompanyName"), "the Pellox patch team");
    EXPECT_EQ(info.text("FileVersion"), "1.0.0.0");
    EXPECT_EQ(info.text("ProductVersion"), "1.0.0.0");
    EXPECT_EQ(info.text("OriginalFilename"), program.fileName);
}

TEST_P(ProgramResources, ManifestAsksForTheUsersRightsAndNamesWindows7To11) {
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

    // The system's own reader takes it, as it must for the program to start at all.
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
    {"Installer", "pellox_06.exe", "Pellox patch installer"},
    {"Uninstaller", "Pellox-UnInstall.exe", "Pellox patch uninstaller"},
    {"RetirementTool", "korvel.exe", "Pellox patch retirement tool"},
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) { return std::string(param.param.title); });

}  // namespace
