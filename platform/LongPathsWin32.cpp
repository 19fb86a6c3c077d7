#include "LongPathsWin32.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

namespace ZovAudio::LongPaths
{

namespace
{
    // The names after the root, with "." and empty names dropped and ".." taking the one before
    // (never the root itself).
    juce::String normalisedNames (const juce::String& rest)
    {
        juce::StringArray names;
        names.addTokens (rest, "\\", {});
        juce::StringArray kept;

        for (auto& name : names)
        {
            if (name.isEmpty() || name == ".")
                continue;

            if (name == "..")
                kept.removeRange (kept.size() - 1, 1);
            else
                kept.add (name);
        }

        return kept.joinIntoString ("\\");
    }

    bool isDriveRoot (const juce::String& path)
    {
        return path.length() >= 3 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':' && path[2] == '\\';
    }
}

juce::String extended (const juce::String& original)
{
    auto path = original.replaceCharacter ('/', '\\');

    if (path.startsWith ("\\\\?\\") || path.startsWith ("\\\\.\\") || path.startsWith ("\\??\\"))
        return original;

    if (isDriveRoot (path))
        return "\\\\?\\" + path.substring (0, 3) + normalisedNames (path.substring (3));

    // "\\server\share\...": the server and the share are the root.
    if (path.startsWith ("\\\\"))
    {
        auto server = path.substring (2).upToFirstOccurrenceOf ("\\", false, false);
        auto afterServer = path.substring (2 + server.length() + 1);
        auto share = afterServer.upToFirstOccurrenceOf ("\\", false, false);

        if (server.isEmpty() || share.isEmpty())
            return original;

        auto names = normalisedNames (afterServer.substring (share.length()));
        return "\\\\?\\UNC\\" + server + "\\" + share + (names.isEmpty() ? juce::String() : "\\" + names);
    }

    return original;
}

juce::String ordinary (const juce::String& path)
{
    for (auto* prefix : { "\\\\?\\UNC\\", "\\??\\UNC\\" })
        if (path.startsWithIgnoreCase (prefix))
            return "\\\\" + path.substring (8);

    for (auto* prefix : { "\\\\?\\", "\\??\\" })
        if (path.startsWith (prefix))
            return path.substring (4);

    return path;
}

namespace
{
    // The name the object manager holds for the handle, ordinary: "\??\C:\..." under Wine,
    // "\Device\HarddiskVolume3\..." on Windows (the drive letter found for the device).
    juce::String objectNameOf (HANDLE handle)
    {
        using QueryObject = LONG (WINAPI*) (HANDLE, int, void*, ULONG, ULONG*);
        auto query = reinterpret_cast<QueryObject> (
            reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"ntdll.dll"), "NtQueryObject")));

        if (query == nullptr)
            return {};

        std::vector<BYTE> buffer (sizeof (UNICODE_STRING) + 32768 * sizeof (WCHAR));
        ULONG got = 0;

        if (query (handle, 1 /* ObjectNameInformation */, buffer.data(), (ULONG) buffer.size(), &got) != 0)
            return {};

        auto* name = reinterpret_cast<const UNICODE_STRING*> (buffer.data());
        juce::String path (name->Buffer, (size_t) (name->Length / sizeof (WCHAR)));

        if (path.startsWith ("\\??\\"))
            return ordinary (path);

        for (WCHAR letter = L'A'; letter <= L'Z'; ++letter)
        {
            WCHAR drive[] = { letter, L':', 0 }, device[MAX_PATH] = {};

            if (QueryDosDeviceW (drive, device, MAX_PATH) == 0)
                continue;

            juce::String prefix (device);

            if (path.startsWithIgnoreCase (prefix + "\\"))
                return juce::String (drive) + path.substring (prefix.length());
        }

        return {};
    }

    // "\\?\C:\Users\..." becomes "C:\Users\...", "\\?\UNC\server\..." becomes "\\server\...".
    juce::String finalPathOfHandle (HANDLE handle)
    {
        std::vector<WCHAR> buffer (MAX_PATH);

        for (;;)
        {
            auto length = GetFinalPathNameByHandleW (handle, buffer.data(), (DWORD) buffer.size(),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);

            // Wine 8 reads the name into a buffer of MAX_PATH and answers a longer one with
            // ERROR_MORE_DATA, whatever buffer it is given: the object's own name says the same there.
            if (length == 0)
                return GetLastError() == ERROR_MORE_DATA ? objectNameOf (handle) : juce::String();

            if (length < buffer.size())
                return ordinary (juce::String (buffer.data(), (size_t) length));

            buffer.resize (length + 1);
        }
    }

}

juce::String finalPathOf (void* handle)
{
    return finalPathOfHandle (static_cast<HANDLE> (handle));
}

}   // namespace ZovAudio::LongPaths
