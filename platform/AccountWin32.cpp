#include "AccountWin32.h"

#include <windows.h>
#include <sddl.h>

namespace ZovAudio
{

juce::String runningAccountSid()
{
    HANDLE token = nullptr;

    if (! OpenProcessToken (GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};

    DWORD size = 0;
    GetTokenInformation (token, TokenUser, nullptr, 0, &size);
    juce::HeapBlock<char> buffer (size);
    juce::String account;
    LPWSTR text = nullptr;

    if (size > 0 && GetTokenInformation (token, TokenUser, buffer.getData(), size, &size)
        && ConvertSidToStringSidW (reinterpret_cast<TOKEN_USER*> (buffer.getData())->User.Sid, &text))
    {
        account = text;
        LocalFree (text);
    }

    CloseHandle (token);
    return account;
}

}   // namespace ZovAudio
