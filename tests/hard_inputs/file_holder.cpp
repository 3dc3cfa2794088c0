// Holds files for a moment, as a virus scanner or the closing game holds them: opens each
// without sharing anything, keeps them for the given milliseconds, then lets them go.
//
//   file_holder <milliseconds> <file>...
//
// Exit code 0, or 2 when a file could not be opened (it is then held by nobody).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: file_holder <milliseconds> <file>...\n");
        return 1;
    }
    const DWORD milliseconds = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    std::vector<HANDLE> held;
    for (int i = 2; i < argc; ++i) {
        // Whoever looks whether the file is held yet has it open for that moment: tried again.
        HANDLE file = INVALID_HANDLE_VALUE;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            file = CreateFileW(argv[i], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) {
                break;
            }
            Sleep(10);
        }
        if (file == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "cannot hold file %d: error %lu\n", i - 1,
                         static_cast<unsigned long>(GetLastError()));
            return 2;
        }
        held.push_back(file);
    }
    Sleep(milliseconds);
    for (HANDLE file : held) {
        CloseHandle(file);
    }
    return 0;
}
