// Win32: the folder's security descriptor as the system keeps it. Every allowing entry of its
// access list that grants a right to change the folder or what it holds counts, inherit-only ones
// too (they give new files their rights). A folder without an access list lets everyone write.
#include "FolderSecurity.h"
#include "AccountWin32.h"
#include "LongPathsWin32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace ZovAudio::FolderSecurity
{

namespace
{
    juce::String textOf (PSID sid)
    {
        LPWSTR text = nullptr;

        if (sid == nullptr || ! ConvertSidToStringSidW (sid, &text))
            return {};

        juce::String result (text);
        LocalFree (text);
        return result;
    }

    // Rights that let a holder change the folder, what it holds or who may.
    constexpr ACCESS_MASK changingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD
                                           | FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE
                                           | GENERIC_ALL;
}

std::optional<Platform::FolderAccess> accessOf (const juce::File& folder)
{
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    if (GetNamedSecurityInfoW (LongPaths::extended (folder).toWideCharPointer(), SE_FILE_OBJECT,
                               OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl, nullptr,
                               &descriptor)
        != ERROR_SUCCESS)
        return std::nullopt;

    Platform::FolderAccess access;
    access.owner = textOf (owner);
    access.runningAccount = runningAccountSid();

    if (dacl == nullptr)
        access.writers.add ("S-1-1-0");

    for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i)
    {
        void* entry = nullptr;

        if (! GetAce (dacl, i, &entry))
            continue;

        auto* header = static_cast<ACE_HEADER*> (entry);

        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;   // a denial takes nothing away from what this looks for

        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*> (entry);

        if ((allowed->Mask & changingRights) != 0)
            access.writers.addIfNotAlreadyThere (textOf (&allowed->SidStart));
    }

    LocalFree (descriptor);
    return access;
}

bool protect (const juce::File& folder)
{
    // Administrators and SYSTEM: everything; Users: read and run; this folder, its subfolders
    // and files; "P": nothing inherited from the folder above.
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    if (! ConvertStringSecurityDescriptorToSecurityDescriptorW (L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)",
                                                                SDDL_REVISION_1, &descriptor, nullptr))
        return false;

    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    bool done = GetSecurityDescriptorDacl (descriptor, &present, &dacl, &defaulted) && present
                && SetNamedSecurityInfoW (const_cast<LPWSTR> (LongPaths::extended (folder).toWideCharPointer()), SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                          dacl, nullptr)
                       == ERROR_SUCCESS;

    LocalFree (descriptor);
    return done;
}

}   // namespace ZovAudio::FolderSecurity
