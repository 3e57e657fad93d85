/* The launcher's whole job in plain Win32 and nothing more: one registry read, one shell open.
 * bench/run times VeluntaLauncher against it, so it must stay as small as the job allows. */
#include <windows.h>
#include <shellapi.h>
#include <wchar.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    static const wchar_t picker[] = L"SetupPicker.exe";
    static wchar_t path[32768];
    /* Room is kept for a separator and the file name behind the value. */
    DWORD size = sizeof path - sizeof picker - sizeof(wchar_t);
    size_t length;
    (void)instance; (void)previous; (void)commandLine; (void)show;

    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Velunta_MORVEK", L"InstallPath", RRF_RT_REG_SZ,
                     NULL, path, &size) != ERROR_SUCCESS || path[0] == L'\0')
        return 0;
    length = wcslen(path);
    if (path[length - 1] != L'\\' && path[length - 1] != L'/')
        path[length++] = L'\\';
    wcscpy(path + length, picker);
    ShellExecuteW(NULL, NULL, path, NULL, NULL, SW_SHOWNORMAL);
    return 0;
}
