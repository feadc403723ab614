; The install folder on the PATH: the user's for an install for one user,
; the system's for an install for every user. The entry added is recorded
; in the uninstall entry (PathEntry, and PathScope "user" or "machine"), and
; the uninstaller takes exactly that entry out again, leaving the rest of the
; PATH as it finds it. A PATH that NSIS cannot hold whole (NSIS_MAX_STRLEN)
; is left alone, with a line in the details, rather than cut short.
;
; Included by the installer's script (nsis-template.cmake), which defines
; UNINSTALL_KEY, the uninstall entry's key under SHCTX.

!include LogicLib.nsh

!define USER_ENVIRONMENT 'HKCU "Environment"'
!define SYSTEM_ENVIRONMENT 'HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"'

; Where ";ENTRY;" is in ";LIST;" (case blind, as Windows compares paths):
; the index, or -1.
;   Push LIST, Push ENTRY, Call [un.]PathIndexOf, Pop INDEX
!macro PathIndexOf UN
Function ${UN}PathIndexOf
  Exch $1 ; entry
  Exch
  Exch $0 ; list
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $0 ";$0;"
  StrCpy $1 ";$1;"
  StrLen $2 $0
  StrLen $3 $1
  IntOp $2 $2 - $3 ; the last index to try
  StrCpy $4 0
  loop:
    IntCmp $4 $2 0 0 missing
    StrCpy $5 $0 $3 $4
    StrCmp $5 $1 found
    IntOp $4 $4 + 1
    Goto loop
  missing:
    StrCpy $4 -1
  found:
  StrCpy $0 $4
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Exch $0 ; the caller's $0 back, the index in its place
  Exch
  Pop $1
FunctionEnd
!macroend
!insertmacro PathIndexOf ""
!insertmacro PathIndexOf "un."

;The PATH of a scope, into $0, and into $1 whether it can be changed: 1
; where there is none ($0 empty) or NSIS holds it whole, 0 where it is longer
; than NSIS's strings (ReadRegStr then gives nothing, as for no value).
!macro ReadPath ROOT KEY
  StrCpy $1 1
  ClearErrors
  ReadRegStr $0 ${ROOT} "${KEY}" "Path"
  ${If} ${Errors}
    StrCpy $9 0
    ${Do}
      ClearErrors
      EnumRegValue $8 ${ROOT} "${KEY}" $9
      ${If} ${Errors}
      ${OrIf} $8 == ""
        ${Break}
      ${EndIf}
      ${If} $8 == "Path"
        StrCpy $1 0
        ${Break}
      ${EndIf}
      IntOp $9 $9 + 1
    ${Loop}
  ${EndIf}
!macroend

!macro ReadScopePath SCOPE
  ${If} ${SCOPE} == "machine"
    !insertmacro ReadPath ${SYSTEM_ENVIRONMENT}
  ${Else}
    !insertmacro ReadPath ${USER_ENVIRONMENT}
  ${EndIf}
!macroend

; The PATH of a scope set to $0; none at all where $0 is empty.
!macro WriteScopePath SCOPE
  ${If} ${SCOPE} == "machine"
    WriteRegExpandStr ${SYSTEM_ENVIRONMENT} "Path" $0
  ${ElseIf} $0 == ""
    DeleteRegValue ${USER_ENVIRONMENT} "Path"
  ${Else}
    WriteRegExpandStr ${USER_ENVIRONMENT} "Path" $0
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
!macroend

; Adds $INSTDIR to the PATH of the scope ("user" or "machine") in $R9.
Function AddInstallFolderToPath
  !insertmacro ReadScopePath $R9
  ${If} $1 == 0
    DetailPrint "The PATH is too long to change: $INSTDIR is not added to it."
    Return
  ${EndIf}
  Push $0
  Push $INSTDIR
  Call PathIndexOf
  Pop $1
  ${If} $1 != -1
    DetailPrint "$INSTDIR is on the PATH already."
    Return
  ${EndIf}
  StrLen $1 $0
  StrLen $2 $INSTDIR
  IntOp $1 $1 + $2
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    DetailPrint "The PATH would be too long: $INSTDIR is not added to it."
    Return
  ${EndIf}
  ; At the end, before a semicolon that ends the PATH: the uninstaller takes
  ; the entry out with the semicolon before it.
  StrCpy $1 $0 1 -1
  ${If} $0 == ""
    StrCpy $0 $INSTDIR
  ${ElseIf} $1 == ";"
    StrCpy $0 "$0$INSTDIR;"
  ${Else}
    StrCpy $0 "$0;$INSTDIR"
  ${EndIf}
  !insertmacro WriteScopePath $R9
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathEntry" $INSTDIR
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathScope" $R9
  DetailPrint "Added $INSTDIR to the PATH."
FunctionEnd

; Takes out of the PATH the entry that the install added, if it added one.
Function un.RemoveInstallFolderFromPath
  ReadRegStr $R8 SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ReadRegStr $R9 SHCTX "${UNINSTALL_KEY}" "PathScope"
  ${If} $R8 == ""
    Return
  ${EndIf}
  !insertmacro ReadScopePath $R9
  ${If} $1 == 0
    DetailPrint "The PATH is too long to change: $R8 is left on it."
    Return
  ${EndIf}
  Push $0
  Push $R8
  Call un.PathIndexOf
  Pop $1
  ${If} $1 == -1
    DetailPrint "$R8 is no longer on the PATH."
    Return
  ${EndIf}
  ; ";LIST;" without ";ENTRY" at the index found, then without the outer
  ; semicolons.
  StrCpy $0 ";$0;"
  StrCpy $2 $0 $1
  StrLen $3 ";$R8"
  IntOp $3 $1 + $3
  StrCpy $3 $0 "" $3
  StrCpy $0 "$2$3"
  StrCpy $0 $0 -1 1
  !insertmacro WriteScopePath $R9
  DetailPrint "Removed $R8 from the PATH."
FunctionEnd
