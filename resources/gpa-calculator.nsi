; The 64-bit Windows installer. makensis -INPUTCHARSET UTF8 with
;   -DSTAGE=<folder of `cmake --install`> -DICON=<.ico> -DOUTFILE=<setup.exe>
;   -DINFO=<installer-info.nsh of the build> -DFILES=<the stage's file list>
;   -DLANGDIR=<folder with the installer's Arabic texts>
; (scripts/windows.sh makes the file list from the staged folder and the
; Arabic texts from NSIS's own; -DVERSION and -DVERSION_NUMBER override the
; build's for a test installer).
;
; Installs for the current user (no administrator needed: the user's own
; programs folder and an Apps & features entry under HKCU) or for every user
; (Program Files, HKLM, as administrator), chosen on a page or on the
; command line:
;   /CurrentUser  for the current user      /AllUsers  for every user
;   /DesktopShortcut  a shortcut on the desktop too
;   /S            without asking anything; without either switch it installs
;                 for every user when run as administrator, else for the
;                 current user.
;   /D=FOLDER     somewhere else (last on the command line).
; The folder keeps the list of the files the installer wrote
; (gpa-calculator-files.txt): those are the only files a later install may
; replace. A folder holding other files with the program's names (another
; program's) is refused; nothing in it is changed.
; The uninstaller removes exactly the files the installer wrote, then the
; folders if nothing else is left in them; it first makes sure it can remove
; every one, and otherwise names the file that is held and removes nothing.
; The registered uninstall strings run it in place ("_?="), so that whoever
; runs them gets its exit code; it removes itself once it has ended.
; Neither works while the program runs from the folder: they ask to close
; it, and without asking (/S) they end with a non-zero exit code and change
; nothing. A newer build replaces an older one in place (the older one's
; files are removed first); an older build over a newer one asks first, and
; without asking refuses.
; Exit codes besides NSIS's own (0 done, 1 cancelled, 2 aborted):
;   3 the program is running   4 a newer version is installed
;   5 the files could not all be removed (one is held by another program)
;   6 the folder holds another program's files with the program's names
;   740 administrator rights needed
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
!include "TextFunc.nsh"
!include "x64.nsh"
!include "${INFO}"
!include "${FILES}"

!define NAME "حاسبة المعدل"
!define EXE "gpa-calculator.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gpa-calculator"
!define FOLDER_NAME "GPA Calculator"
; The list of the files an install wrote, kept in its folder.
!define LIST "gpa-calculator-files.txt"
; The two installs, as Apps & features and the Start menu name them.
!define NAME_USER "${NAME} (لهذا المستخدم)"
!define NAME_MACHINE "${NAME} (لكل المستخدمين)"

Name "${NAME}"
OutFile "${OUTFILE}"
; Browse adds the program's own folder to the folder picked (Documents
; becomes Documents\GPA Calculator), unless the folder picked is that one.
; .onInit sets the real default for the kind of install.
InstallDir "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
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
; Restarted as administrator, the user has already accepted the licence.
!define MUI_PAGE_CUSTOMFUNCTION_PRE LicencePre
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\installer-licence.txt"
Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; NSIS's Arabic texts, with one word for installing throughout (تثبيت).
!insertmacro MUI_LANGUAGEEX "${LANGDIR}" "Arabic"

VIAddVersionKey /LANG=${LANG_ARABIC} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ARABIC} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ARABIC} "FileVersion" "${VERSION}"
; One file is both the installer and the uninstaller.
VIAddVersionKey /LANG=${LANG_ARABIC} "FileDescription" "تثبيت ${NAME} وإزالته"
VIAddVersionKey /LANG=${LANG_ARABIC} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ARABIC} "LegalCopyright" "${COPYRIGHT}"

!define MSG_RUNNING "البرنامج «${NAME}» يعمل الآن من المجلد:$\r$\n$R9$\r$\n$\r$\nأغلقه ثم اضغط «إعادة المحاولة»."
!define MSG_NEWER "نسخة أحدث من «${NAME}» مثبتة على هذا الجهاز (النسخة $R8).$\r$\nهل تريد استبدالها بالنسخة الأقدم ${VERSION}؟"
!define MSG_ADMIN "التثبيت لكل مستخدمي الجهاز يحتاج إلى صلاحيات المدير.$\r$\nاختر التثبيت لك وحدك، أو شغّل برنامج التثبيت كمدير."
!define MSG_UNADMIN "إزالة البرنامج المثبت لكل مستخدمي الجهاز تحتاج إلى صلاحيات المدير."
!define MSG_LEFT "تعذر حذف بعض ملفات البرنامج، فبقي مثبتاً.$\r$\nأغلق البرنامج ثم أعد المحاولة."
!define MSG_HELD "$R9$\r$\n$\r$\nهذا الملف من ملفات البرنامج مفتوح في برنامج آخر لا يسمح بحذفه، فلم يُحذف شيء.$\r$\nأغلق ذلك البرنامج ثم أعد المحاولة."
!define MSG_FOREIGN "لم يُثبَّت شيء: في المجلد$\r$\n$INSTDIR$\r$\nملفات لبرنامج آخر تحمل أسماء ملفات هذا البرنامج، ولن تُستبدل:$R9$\r$\n$\r$\nاختر مجلداً آخر، أو مجلداً جديداً فارغاً."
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
    Delete "$SMPROGRAMS\${NAME}.lnk"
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
Var CheckDesktop
; 1 for a shortcut on the desktop.
Var WantDesktop
; The name of this install in Apps & features and the Start menu.
Var DisplayName
; The mode for which replacing a newer version was agreed to.
Var NewerAllowed
; Which files of the folder an install of the program wrote: "list" (those
; its list names), "all" (the install being replaced, which kept no list),
; "" (none).
Var Previous
Var ForeignCount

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
    ${If} $INSTDIR != "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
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
    StrCpy $WantDesktop 0
    ClearErrors
    ${GetOptions} $0 "/DesktopShortcut" $1
    ${IfNot} ${Errors}
        StrCpy $WantDesktop 1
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
            StrCpy $R0 ""
            Call RestartElevated
        ${EndIf}
    ${EndIf}
    Call ApplyMode
    ; Asked before any page, not after all of them.
    Call CheckNewer
    ${If} $0 != ""
        SetErrorLevel 4
        Quit
    ${EndIf}
FunctionEnd

; $0 = "refused" when a newer version is installed in this mode and its
; replacing was not agreed to, else "".
Function CheckNewer
    StrCpy $0 ""
    ${If} $OldVersionNumber == ""
    ${OrIf} $NewerAllowed == $Mode
        Return
    ${EndIf}
    ${VersionCompare} "$OldVersionNumber" "${VERSION_NUMBER}" $1
    ${If} $1 == 1
        StrCpy $R8 $OldVersion
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_RIGHT|MB_RTLREADING "${MSG_NEWER}" /SD IDNO IDYES replace
        StrCpy $0 "refused"
        Return
        replace:
        StrCpy $NewerAllowed $Mode
    ${EndIf}
FunctionEnd

; Started again as administrator, the licence is not shown again.
Function LicencePre
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/Elevated" $1
    ${IfNot} ${Errors}
        Abort
    ${EndIf}
FunctionEnd

; Starts this installer again as administrator, for every user, with the
; switches $R0 added, and ends this one; stays when the user declined.
Function RestartElevated
    ${GetParameters} $0
    ClearErrors
    ExecShell "runas" "$EXEPATH" "/AllUsers $R0 $0"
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
        StrCpy $DisplayName "${NAME_MACHINE}"
    ${Else}
        SetShellVarContext current
        StrCpy $0 "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
        StrCpy $DisplayName "${NAME_USER}"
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
    ${NSD_CreateCheckBox} 0 62u 100% 14u "إنشاء اختصار للبرنامج على سطح المكتب"
    Pop $CheckDesktop
    ${If} $WantDesktop == 1
        ${NSD_Check} $CheckDesktop
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $CheckDesktop $0
    StrCpy $WantDesktop 0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $WantDesktop 1
    ${EndIf}
    ${NSD_GetState} $RadioMachine $0
    ${If} $0 == ${BST_CHECKED}
        ${If} $IsAdmin != 1
            StrCpy $R0 "/Elevated"
            ${If} $WantDesktop == 1
                StrCpy $R0 "/Elevated /DesktopShortcut"
            ${EndIf}
            Call RestartElevated
            Abort
        ${EndIf}
        StrCpy $Mode "machine"
    ${Else}
        StrCpy $Mode "user"
    ${EndIf}
    Call ApplyMode
    Call CheckNewer
    ${If} $0 != ""
        Abort
    ${EndIf}
FunctionEnd

; Browse added the program's folder name to a folder that is an install of
; the program already: that install is the one to replace. Then no file of
; another program in the folder may be replaced: the folder is refused.
Function DirectoryLeave
    ${GetFileName} "$INSTDIR" $0
    ${GetParent} "$INSTDIR" $1
    ${If} $0 == "${FOLDER_NAME}"
    ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
        ${If} ${FileExists} "$1\${LIST}"
        ${OrIf} $1 == $OldFolder
            StrCpy $INSTDIR $1
        ${EndIf}
    ${EndIf}
    Call CheckForeign
    ${If} $R9 != ""
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_FOREIGN}"
        Abort
    ${EndIf}
FunctionEnd

; $R9 = the files of $INSTDIR that carry the program's names but that no
; install of the program wrote, one a line ("" when there are none).
!macro GPA_CHECK_ONE path
    ${If} ${FileExists} "$INSTDIR\${path}"
        StrCpy $R7 "${path}"
        Call CheckOne
    ${EndIf}
!macroend
Function CheckForeign
    StrCpy $R9 ""
    StrCpy $ForeignCount 0
    StrCpy $Previous ""
    ${If} ${FileExists} "$INSTDIR\${LIST}"
        StrCpy $Previous "list"
    ${ElseIf} $OldFolder == $INSTDIR
        StrCpy $Previous "all"
        Return
    ${EndIf}
    !insertmacro GPA_FOR_EACH_FILE GPA_CHECK_ONE
    !insertmacro GPA_CHECK_ONE "uninstall.exe"
    ${If} $ForeignCount > 8
        IntOp $0 $ForeignCount - 8
        StrCpy $R9 "$R9$\r$\n(وملفات أخرى: $0)"
    ${EndIf}
FunctionEnd

; $R7 = a file of the folder: added to $R9 unless the folder's list names it.
Function CheckOne
    ${If} $Previous == "list"
        FileOpen $R6 "$INSTDIR\${LIST}" r
        ${Do}
            ClearErrors
            FileRead $R6 $R5
            ${If} ${Errors}
                ${ExitDo}
            ${EndIf}
            ${TrimNewLines} $R5 $R5
            ${If} $R5 == $R7
                FileClose $R6
                Return
            ${EndIf}
        ${Loop}
        FileClose $R6
    ${EndIf}
    IntOp $ForeignCount $ForeignCount + 1
    ${If} $ForeignCount <= 8
        StrCpy $R9 "$R9$\r$\n$R7"
    ${EndIf}
FunctionEnd

; The folder's list of what this install wrote (the names are ASCII).
!macro GPA_LIST_ONE path
    FileWrite $R6 "${path}$\r$\n"
!macroend
Function WriteList
    FileOpen $R6 "$INSTDIR\${LIST}" w
    !insertmacro GPA_FOR_EACH_FILE GPA_LIST_ONE
    !insertmacro GPA_LIST_ONE "uninstall.exe"
    !insertmacro GPA_LIST_ONE "${LIST}"
    FileClose $R6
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
    Call CheckNewer
    ${If} $0 != ""
        SetErrorLevel 4
        Abort
    ${EndIf}
    Call CheckForeign
    ${If} $R9 != ""
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_FOREIGN}" /SD IDOK
        SetErrorLevel 6
        Abort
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
    ; In place, and told not to remove itself afterwards: this installer
    ; writes the new uninstaller there.
    ExecWait '"$OldFolder\uninstall.exe" /S /ByInstaller _?=$OldFolder' $0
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
    Call WriteList
    CreateShortcut "$SMPROGRAMS\$DisplayName.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
    ${If} $WantDesktop == 1
        CreateShortcut "$DESKTOP\$DisplayName.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
    ${EndIf}

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "$DisplayName"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "VersionNumber" "${VERSION_NUMBER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${ABOUT_LINK}"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ; In place, so that the caller waits for the uninstall and gets its
    ; exit code (started otherwise, NSIS runs a copy from TEMP and ends at
    ; once with 0).
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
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
        StrCpy $DisplayName "${NAME_USER}"
        SetShellVarContext current
        Return
    ${EndIf}
    StrCpy $Mode "machine"
    StrCpy $DisplayName "${NAME_MACHINE}"
    SetShellVarContext all
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        ${IfNot} ${Silent}
            ; Asked for once more, as administrator.
            ClearErrors
            ExecShell "runas" '"$INSTDIR\uninstall.exe"' "_?=$INSTDIR"
            ${IfNot} ${Errors}
                Quit
            ${EndIf}
        ${EndIf}
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_UNADMIN}" /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
FunctionEnd

; $R9 = the first file of the install that cannot be removed because
; another program holds it open without allowing that ("" when every one
; can): opened as for removing, nothing changed.
!macro GPA_HELD_ONE path
    ${If} $R9 == ""
        StrCpy $R7 "$INSTDIR\${path}"
        Call un.CheckHeld
    ${EndIf}
!macroend
Function un.CheckHeld
    ${IfNot} ${FileExists} $R7
        Return
    ${EndIf}
    ; GENERIC_WRITE | DELETE, every sharing allowed: a sharing (32) or lock
    ; (33) violation is another program's hold.
    System::Call 'kernel32::CreateFileW(w R7, i 0x40010000, i 7, p 0, i 3, i 0x80, p 0) p .r1 ?e'
    Pop $2
    ${If} $1 P<> -1
        System::Call 'kernel32::CloseHandle(p r1)'
    ${ElseIf} $2 = 32
    ${OrIf} $2 = 33
        StrCpy $R9 $R7
    ${EndIf}
FunctionEnd

!macro GPA_DELETE_ONE path
    Delete "$INSTDIR\${path}"
!macroend

Section "Uninstall"
    StrCpy $R9 $INSTDIR
    Call un.RefuseWhileRunning

    ; Every file can be removed, or none is.
    StrCpy $R9 ""
    !insertmacro GPA_FOR_EACH_FILE GPA_HELD_ONE
    !insertmacro GPA_HELD_ONE "${LIST}"
    ${If} $R9 != ""
        DetailPrint "مفتوح في برنامج آخر: $R9"
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_HELD}" /SD IDOK
        SetErrorLevel 5
        Abort
    ${EndIf}

    ClearErrors
    !insertmacro GPA_FOR_EACH_FILE GPA_DELETE_ONE
    !insertmacro GPA_DELETE_ONE "${LIST}"
    ${If} ${Errors}
        ; The uninstaller and the Apps & features entry stay, to try again.
        MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "${MSG_LEFT}" /SD IDOK
        SetErrorLevel 5
        Abort
    ${EndIf}
    !insertmacro GPA_REMOVE_FOLDERS
    Delete "$SMPROGRAMS\$DisplayName.lnk"
    Delete "$DESKTOP\$DisplayName.lnk"
    ; Only for the install this uninstaller removed: another one of the
    ; same mode elsewhere keeps its entry.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${EndIf}

    ; Last, the uninstaller itself. Running in place ("_?="), it cannot
    ; remove its own file: a hidden command removes it, and the folder if
    ; that is empty then, once this process has ended. Run by an installer,
    ; it stays for that installer to replace. Run as the copy NSIS makes in
    ; TEMP, the copy and its folder go the same way.
    SetOutPath "$TEMP"
    ${If} $EXEDIR == $INSTDIR
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/ByInstaller" $1
        ${If} ${Errors}
            StrCpy $R7 "$INSTDIR\uninstall.exe"
            StrCpy $R6 "$INSTDIR"
            Call un.RemoveAfterExit
        ${EndIf}
    ${Else}
        Delete "$INSTDIR\uninstall.exe"
        RMDir "$INSTDIR"
        StrCpy $R7 "$EXEPATH"
        StrCpy $R6 "$EXEDIR"
        Call un.RemoveAfterExit
    ${EndIf}
SectionEnd

; Once this process has ended (it ends at once; the command waits two
; seconds): removes the file $R7, then the folder $R6 if it is empty. The
; command runs without a console window (CREATE_NO_WINDOW), in TEMP.
Function un.RemoveAfterExit
    StrCpy $0 '"$SYSDIR\cmd.exe" /d /q /c ping -n 3 127.0.0.1 >nul & del /f /q "$R7" >nul 2>&1 & rmdir "$R6" >nul 2>&1'
    ; STARTUPINFOW (104 bytes, its size first) and PROCESS_INFORMATION.
    System::Alloc 104
    Pop $1
    System::Call '*$1(i 104)'
    System::Alloc 24
    Pop $2
    System::Call 'kernel32::CreateProcessW(p 0, w r0, p 0, p 0, i 0, i 0x08000000, p 0, w "$TEMP", p r1, p r2) i .r3'
    ${If} $3 <> 0
        System::Call '*$2(p .r4, p .r5)'
        System::Call 'kernel32::CloseHandle(p r4)'
        System::Call 'kernel32::CloseHandle(p r5)'
    ${EndIf}
    System::Free $1
    System::Free $2
FunctionEnd
