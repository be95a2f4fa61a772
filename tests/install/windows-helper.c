/* What the Windows install check needs from Windows itself, under Wine
 * (scripts/windows-install-check.sh; scripts/windows.sh builds it):
 *   helper run COMMAND-LINE   runs the command line exactly as given (as
 *                             Windows runs a registered uninstall string:
 *                             no quoting added) and exits with its code
 *   helper hold FILE READY    opens FILE as a program that allows others to
 *                             read it but not to delete it, creates READY,
 *                             and keeps it open until it is ended
 *   helper acp                prints the code page of non-Unicode programs
 * Arguments are wide: paths may hold any letters.
 */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static int run(wchar_t *commandLine)
{
    STARTUPINFOW startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    DWORD code = 1;
    if (!CreateProcessW(NULL, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "helper: cannot start the command (error %lu)\n", GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}

static int hold(const wchar_t *file, const wchar_t *ready)
{
    HANDLE held = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (held == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "helper: cannot open the file to hold (error %lu)\n", GetLastError());
        return 1;
    }
    HANDLE flag = CreateFileW(ready, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              NULL);
    if (flag == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(flag);
    Sleep(INFINITE);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && wcscmp(argv[1], L"run") == 0)
        return run(argv[2]);
    if (argc == 4 && wcscmp(argv[1], L"hold") == 0)
        return hold(argv[2], argv[3]);
    if (argc == 2 && wcscmp(argv[1], L"acp") == 0) {
        printf("%u\n", GetACP());
        return 0;
    }
    fprintf(stderr, "usage: helper run COMMAND-LINE | hold FILE READY | acp\n");
    return 2;
}
