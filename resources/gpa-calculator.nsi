; The 64-bit Windows installer. makensis -INPUTCHARSET UTF8 with
;   -DSTAGE=<folder of `cmake --install`> -DICON=<.ico> -DOUTFILE=<setup.exe>
;   -DINFO=<installer-info.nsh of the build> -DFILES=<the stage's file list>
; (scripts/windows.sh makes the file list from the staged folder; -DVERSION
; and -DVERSION_NUMBER override the build's for a test installer).
;
; Installs for the current user (no administrator needed: the user's own
; programs folder and an Apps & features entry under HKCU) or for every user
; (Program Files, HKLM, as administrator), chosen on a page or on the
; command line:
;   /CurrentUser  for the current user      /AllUsers  for every user
;   /S            without asking anything; without either switch it installs
;                 for every user when run as administrator, else for the
;                 current user.
;   /D=FOLDER     somewhere else (last on the command line).
; The uninstaller removes exactly the files the installer wrote, then the
; folders if nothing else is left in them. Neither works while the program
; runs from the folder: they ask to close it, and without asking (/S) they
; end with a non-zero exit code and change nothing. A newer build replaces
; an older one in place (the older one's files are removed first); an older
; build over a newer one asks first, and without asking refuses.
; Exit codes besides NSIS's own (0 done, 1 cancelled, 2 aborted):
;   3 the program is running   4 a newer version is installed
;   5 the files could not all be removed   740 administrator rights needed
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Elevation is asked for only when installing for every user.
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "nsDialogs.nsh"
!include "x64.nsh"
!include "${INFO}"
!include "${FILES}"

!define NAME "حاسبة المعدل"
!define EXE "gpa-calculator.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gpa-calculator"
!define FOLDER_NAME "GPA Calculator"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_NUMBER}"
VIFileVersion "${VERSION_NUMBER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Started from the shell, as the signed-in user, not from this (perhaps
; elevated) installer; and only when asked for.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsUser
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\licenses\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "عرض التراخيص"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\gpa-calculator.txt"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Arabic"

VIAddVersionKey /LANG=${LANG_ARABIC} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ARABIC} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ARABIC} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ARABIC} "FileDescription" "برنامج تثبيت ${NAME}"
VIAddVersionKey /LANG=${LANG_ARABIC} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ARABIC} "LegalCopyright" "${COPYRIGHT}"

!define MSG_RUNNING "البرنامج «${NAME}» يعمل الآن من المجلد:$\r$\n$R9$\r$\n$\r$\nأغلقه ثم اضغط «إعادة المحاولة»."
!define MSG_NEWER "نسخة أحدث من «${NAME}» مثبتة على هذا الجهاز (النسخة $R8).$\r$\nهل تريد استبدالها بالنسخة الأقدم ${VERSION}؟"
!define MSG_ADMIN "التثبيت لكل مستخدمي الجهاز يحتاج إلى صلاحيات المدير.$\r$\nاختر التثبيت لك وحدك، أو شغّل برنامج التثبيت كمدير."
!define MSG_UNADMIN "إزالة البرنامج المثبت لكل مستخدمي الجهاز تحتاج إلى صلاحيات المدير."
!define MSG_LEFT "تعذر حذف بعض ملفات البرنامج، فبقي مثبتاً.$\r$\nأغلق البرنامج ثم أعد المحاولة."
!define MSG_OLD_FAILED "تعذرت إزالة النسخة المثبتة سابقاً، فلم يُثبت البرنامج."

; What 2.07 installed into the folder $R9; it kept no list of its own, and
; its uninstaller removed every DLL and font of the folder.
!macro GPA_REMOVE_2_07
    Delete "$R9\Qt6Core.dll"
    Delete "$R9\Qt6Gui.dll"
    Delete "$R9\Qt6PrintSupport.dll"
    Delete "$R9\Qt6Widgets.dll"
    Delete "$R9\gpa-calculator.exe"
    Delete "$R9\libgcc_s_seh-1.dll"
    Delete "$R9\libstdc++-6.dll"
    Delete "$R9\libwinpthread-1.dll"
    Delete "$R9\qt.conf"
    Delete "$R9\uninstall.exe"
    Delete "$R9\platforms\qwindows.dll"
    Delete "$R9\translations\qtbase_ar.qm"
    Delete "$R9\fonts\DejaVuSans.ttf"
    Delete "$R9\fonts\DejaVuSans-Bold.ttf"
    Delete "$R9\fonts\DejaVuSans-BoldOblique.ttf"
    Delete "$R9\fonts\DejaVuSans-ExtraLight.ttf"
    Delete "$R9\fonts\DejaVuSans-Oblique.ttf"
    Delete "$R9\fonts\DejaVuSansCondensed.ttf"
    Delete "$R9\fonts\DejaVuSansCondensed-Bold.ttf"
    Delete "$R9\fonts\DejaVuSansCondensed-BoldOblique.ttf"
    Delete "$R9\fonts\DejaVuSansCondensed-Oblique.ttf"
    Delete "$R9\fonts\NotoSansArabicUI-Regular.ttf"
    Delete "$R9\fonts\NotoSansArabicUI-Bold.ttf"
    RMDir "$R9\platforms"
    RMDir "$R9\translations"
    RMDir "$R9\fonts"
    RMDir "$R9"
!macroend

; "user" or "machine".
Var Mode
; 1 when this process runs with administrator rights.
Var IsAdmin
; 1 when the folder came with /D=.
Var FolderGiven
; 1 when the mode came on the command line.
Var ModeGiven
; The install this one replaces, in the chosen mode: its folder, its
; version as shown and as compared ("" when it kept none: an install of
; 2.07, which kept no list of its files).
Var OldFolder
Var OldVersion
Var OldVersionNumber
Var RadioUser
Var RadioMachine

; $R9 = a folder: waits while the program runs from it (asking to close it;
; without asking, aborting with exit code 3).
!macro REFUSE_WHILE_RUNNING un
Function ${un}RefuseWhileRunning
    ${Do}
        ${IfNot} ${FileExists} "$R9\${EXE}"
            Return
        ${EndIf}
        ; A running program's file cannot be opened for writing: a sharing
        ; violation (32). Nothing is written.
        System::Call 'kernel32::CreateFileW(w "$R9\${EXE}", i 0x40000000, i 7, p 0, i 3, i 0x80, p 0) p .r1 ?e'
        Pop $2
        ${If} $1 P<> -1
            System::Call 'kernel32::CloseHandle(p r1)'
            Return
        ${ElseIf} $2 <> 32
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_RIGHT|MB_RTLREADING "${MSG_RUNNING}" /SD IDCANCEL IDRETRY retry
        SetErrorLevel 3
        Abort
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING ""
!insertmacro REFUSE_WHILE_RUNNING "un."

Function .onInit
    SetRegView 64
    UserInfo::GetAccountType
    Pop $0
    StrCpy $IsAdmin 0
    ${If} $0 == "Admin"
        StrCpy $IsAdmin 1
    ${EndIf}
    StrCpy $FolderGiven 0
    ${If} $INSTDIR != ""
        StrCpy $FolderGiven 1
    ${EndIf}

    ; An earlier install decides the mode, unless the command line does.
    StrCpy $Mode "user"
    ${If} $IsAdmin == 1
        StrCpy $Mode "machine"
    ${EndIf}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $1 == ""
        StrCpy $Mode "user"
    ${ElseIf} $1 != ""
    ${AndIf} $0 == ""
        StrCpy $Mode "machine"
    ${EndIf}
    StrCpy $ModeGiven 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        StrCpy $Mode "user"
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $Mode "machine"
        StrCpy $ModeGiven 1
    ${EndIf}

    ${If} $Mode == "machine"
    ${AndIf} $IsAdmin != 1
        ${If} ${Silent}
        ${OrIf} $ModeGiven != 1
            ; Without asking nothing can ask for elevation either; asked
            ; for no mode, the user may still pick the per-user one.
            ${If} ${Silent}
                SetErrorLevel 740
                Quit
            ${EndIf}
            StrCpy $Mode "user"
        ${Else}
            Call RestartElevated
        ${EndIf}
    ${EndIf}
    Call ApplyMode
FunctionEnd

; Starts this installer again as administrator, for every user, and ends
; this one; stays when the user declined.
Function RestartElevated
    ${GetParameters} $0
    ClearErrors
    ExecShell "runas" "$EXEPATH" "/AllUsers $0"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION|MB_RIGHT|MB_RTLREADING "${MSG_ADMIN}"
        Return
    ${EndIf}
    Quit
FunctionEnd

; The shell folders, registry root and default folder of $Mode, and the
; install it would replace.
Function ApplyMode
    ${If} $Mode == "machine"
        SetShellVarContext all
        StrCpy $0 "$PROGRAMFILES64\${FOLDER_NAME}"
    ${Else}
        SetShellVarContext current
        StrCpy $0 "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
    ${EndIf}
    ReadRegStr $OldFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $OldVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $OldVersionNumber SHCTX "${UNINSTALL_KEY}" "VersionNumber"
    ${If} $FolderGiven != 1
        ${If} $OldFolder != ""
            StrCpy $INSTDIR $OldFolder
        ${Else}
            StrCpy $INSTDIR $0
        ${EndIf}
    ${EndIf}
FunctionEnd

Function ModePage
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "نوع التثبيت" "لمن تريد تثبيت ${NAME}؟"
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
        Abort
    ${EndIf}
    ; Right to left, as the installer's own pages.
    nsDialogs::SetRTL $(^RTL)
    ${NSD_CreateRadioButton} 0 8u 100% 14u "لي وحدي (لا يحتاج إلى صلاحيات المدير)"
    Pop $RadioUser
    ${NSD_CreateRadioButton} 0 30u 100% 14u "لكل مستخدمي هذا الجهاز (يحتاج إلى صلاحيات المدير)"
    Pop $RadioMachine
    ${If} $Mode == "machine"
        ${NSD_Check} $RadioMachine
    ${Else}
        ${NSD_Check} $RadioUser
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $RadioMachine $0
    ${If} $0 == ${BST_CHECKED}
        ${If} $IsAdmin != 1
            Call RestartElevated
            Abort
        ${EndIf}
        StrCpy $Mode "machine"
    ${Else}
        StrCpy $Mode "user"
    ${EndIf}
    Call ApplyMode
FunctionEnd

Function StartAsUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

; Before anything is written: the program closed where it would be
; replaced, and no newer version replaced without being asked.
Function CheckBeforeInstall
    StrCpy $R9 $INSTDIR
    Call RefuseWhileRunning
    ${If} $OldFolder != ""
    ${AndIf} $OldFolder != $INSTDIR
        StrCpy $R9 $OldFolder
        Call RefuseWhileRunning
    ${EndIf}
    ${If} $OldVersionNumber != ""
        ${VersionCompare} "$OldVersionNumber" "${VERSION_NUMBER}" $0
        ${If} $0 == 1
            StrCpy $R8 $OldVersion
            MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_RIGHT|MB_RTLREADING "${MSG_NEWER}" /SD IDNO IDYES replace
            SetErrorLevel 4
            Abort
            replace:
        ${EndIf}
    ${EndIf}
FunctionEnd

; The files of the install being replaced, by its own uninstaller (which
; knows its list), or for 2.07, which kept no list, by that version's list.
Function RemoveOld
    ${If} $OldFolder == ""
        Return
    ${EndIf}
    ${If} $OldVersionNumber == ""
        DetailPrint "إزالة النسخة $OldVersion"
        StrCpy $R9 $OldFolder
        !insertmacro GPA_REMOVE_2_07
        Return
    ${EndIf}
    ${IfNot} ${FileExists} "$OldFolder\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "إزالة النسخة $OldVersion"
    ClearErrors
    ExecWait '"$OldFolder\uninstall.exe" /S _?=$OldFolder' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_OLD_FAILED}" /SD IDOK
        SetErrorLevel 5
        Abort
    ${EndIf}
    ; Run in place, the old uninstaller cannot remove itself.
    Delete "$OldFolder\uninstall.exe"
    RMDir "$OldFolder"
FunctionEnd

Section "Install"
    Call CheckBeforeInstall
    Call RemoveOld

    !insertmacro GPA_INSTALL_FILES
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "VersionNumber" "${VERSION_NUMBER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
    SetRegView 64
    ; Which install this uninstaller belongs to: the one whose entry names
    ; its folder.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $Mode "user"
        SetShellVarContext current
        Return
    ${EndIf}
    StrCpy $Mode "machine"
    SetShellVarContext all
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        ${IfNot} ${Silent}
            ; Asked for once more, as administrator.
            ClearErrors
            ExecShell "runas" '"$INSTDIR\uninstall.exe"'
            ${IfNot} ${Errors}
                Quit
            ${EndIf}
        ${EndIf}
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_UNADMIN}" /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
FunctionEnd

Section "Uninstall"
    StrCpy $R9 $INSTDIR
    Call un.RefuseWhileRunning

    ClearErrors
    !insertmacro GPA_DELETE_FILES
    ${If} ${Errors}
        ; The uninstaller and the Apps & features entry stay, to try again.
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_LEFT}" /SD IDOK
        SetErrorLevel 5
        Abort
    ${EndIf}
    !insertmacro GPA_REMOVE_FOLDERS
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; Only for the install this uninstaller removed: another one of the
    ; same mode elsewhere keeps its entry.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
