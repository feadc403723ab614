# The installer's script: CPack's own NSIS template, from the CMake that
# builds, with these changes, each checked to apply:
#  - a 64-bit Unicode installer (Qt 6 runs on 64-bit Windows only);
#  - it asks for an administrator's rights where the user has them and runs
#    as the user otherwise, instead of refusing to run without them;
#  - installed for one user, the program goes to that user's programs folder
#    (%LOCALAPPDATA%\Programs), not into their documents; /CurrentUser asks
#    for that also from an administrator;
#  - the uninstaller of a per-user install removes it from that user's
#    registry and Start menu, also when the user is an administrator, and
#    the user's programs folder if the install made it and it is empty;
#    and it removes the publisher's registry key once it is empty;
#  - a component, on by default, puts the install folder on the PATH, the
#    user's for an install for one user and the system's for every user's,
#    and the uninstaller takes exactly that entry out again (path.nsh);
#    /NoPath leaves the PATH alone;
#  - the page options that CPack writes beside the script when it packs
#    (NSIS.InstallOptions.ini), whose time NSIS keeps (ReserveFile knows no
#    SetDateSave), get SOURCE_DATE_EPOCH as their time where it is set,
#    not the time of packing: the same source makes the same installer.
# An administrator's install is for every user, into Program Files, listed
# under HKLM; the others' are listed under HKCU. CPACK_MODULE_PATH points
# CPack to the result.

set(template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${template} text)

function(edit old new)
    string(FIND "${text}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "CPack's NSIS template (${template}) has no \"${old}\": "
                            "packaging/windows/nsis-template.cmake needs updating")
    endif()
    string(REPLACE "${old}" "${new}" text "${text}")
    set(text "${text}" PARENT_SCOPE)
endfunction()

edit("  !define VERSION " "  Unicode true\n  Target amd64-unicode\n  !include FileFunc.nsh\n\n  !define VERSION ")
edit("  RequestExecutionLevel admin" "  RequestExecutionLevel highest")
edit([[    StrCpy $INSTDIR "$DOCUMENTS\@CPACK_PACKAGE_INSTALL_DIRECTORY@"
]] [[    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\@CPACK_PACKAGE_INSTALL_DIRECTORY@"
  ${GetOptions} $CMDLINE "/CurrentUser" $R0
  IfErrors +2
    Goto done
]])
edit([[Function un.onInit
]] [[Function un.onInit
  ReadRegStr $0 HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" "UninstallString"
  StrCmp $0 "$\"$INSTDIR\@CPACK_NSIS_UNINSTALL_NAME@.exe$\"" done
]])
edit([[  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
]] [[  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@"
]])
edit([[  ;Remove the installation directory if it is empty.
  RMDir "$INSTDIR"
]] [[  ;Remove the installation directory if it is empty.
  RMDir "$INSTDIR"
  StrCmp "$INSTDIR" "$LOCALAPPDATA\Programs\@CPACK_PACKAGE_INSTALL_DIRECTORY@" 0 +2
    RMDir "$LOCALAPPDATA\Programs"
]])
edit([[!include "WinMessages.NSH"
]] "!include \"WinMessages.NSH\"
!define UNINSTALL_KEY \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"
!include \"${CMAKE_CURRENT_LIST_DIR}/path.nsh\"
")
edit([[  @CPACK_NSIS_PAGE_COMPONENTS@
]] [[  !define MUI_COMPONENTSPAGE_NODESC
  !insertmacro MUI_PAGE_COMPONENTS
]])
edit([[Section "-Add to path"
]] [[Section "Add @CPACK_NSIS_PACKAGE_NAME@ to the PATH" SecPath
  ${If} $SV_ALLUSERS == "AllUsers"
    StrCpy $R9 "machine"
  ${Else}
    StrCpy $R9 "user"
  ${EndIf}
  Call AddInstallFolderToPath
SectionEnd

Section "-Add to path"
]])
edit([[inst:
  ; Reads components status for registry
]] [[inst:
  ${GetOptions} $CMDLINE "/NoPath" $R0
  IfErrors +2
    SectionSetFlags ${SecPath} 0
  ; Reads components status for registry
]])
edit([[  ReserveFile "NSIS.InstallOptions.ini"
]] [[  !system 'if [ -n "$SOURCE_DATE_EPOCH" ]; then touch -d "@$SOURCE_DATE_EPOCH" NSIS.InstallOptions.ini; fi' = 0
  ReserveFile "NSIS.InstallOptions.ini"
]])
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
