#include "win32/file_security.h"

#include <vector>

namespace platform::win32 {
namespace {

// This process's own token, as a thread would impersonate it: what AccessCheck asks for.
HANDLE impersonationTokenOfThisProcess() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) {
        return nullptr;
    }
    HANDLE impersonation = nullptr;
    if (!DuplicateToken(token, SecurityImpersonation, &impersonation)) {
        impersonation = nullptr;
    }
    CloseHandle(token);
    return impersonation;
}

// The security descriptor's parts of the file at the path; empty when it cannot be read.
std::vector<BYTE> securityOf(const std::wstring& path, SECURITY_INFORMATION parts) {
    DWORD size = 0;
    GetFileSecurityW(path.c_str(), parts, nullptr, 0, &size);
    std::vector<BYTE> descriptor(size);
    if (size == 0 || !GetFileSecurityW(path.c_str(), parts, descriptor.data(), size, &size)) {
        descriptor.clear();
    }
    return descriptor;
}

}  // namespace

bool folderSecurityAllows(const std::wstring& folder, DWORD access) {
    std::vector<BYTE> descriptor =
        securityOf(folder, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                               DACL_SECURITY_INFORMATION);
    if (descriptor.empty()) {
        return true;
    }
    HANDLE token = impersonationTokenOfThisProcess();
    if (token == nullptr) {
        return true;
    }
    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                               FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const BOOL checked = AccessCheck(descriptor.data(), token, access, &mapping, &privileges,
                                     &privilegesSize, &granted, &allowed);
    CloseHandle(token);
    return !checked || allowed;
}

bool isOwnedByThisUser(const std::wstring& path) {
    std::vector<BYTE> descriptor = securityOf(path, OWNER_SECURITY_INFORMATION);
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (descriptor.empty() || !GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) ||
        owner == nullptr) {
        return false;
    }
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool known =
        size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0;
    CloseHandle(token);
    return known && EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, owner) != 0;
}

}  // namespace platform::win32
