# shellcheck shell=bash
# Sourced by the screen-reader tests: the words a screen reader must give
# for the program, whatever the session and whatever the output (speech or
# braille). Orca 43 and Orca 48 say a few of them differently; the version
# of the orca on PATH decides.
# shellcheck disable=SC2034 # the variables are the sourcing test's

# The word Orca says for a button's role: from Orca 47.3 on it is AT-SPI's
# name of the role, "button"; before, it was ATK's, "push button".
orca_version=$(orca --version 2>/dev/null | sed -n 's/^Orca version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
read -r orca_major orca_minor <<<"${orca_version:-0 0}"
if [ "$orca_major" -gt 47 ] || { [ "$orca_major" -eq 47 ] && [ "$orca_minor" -ge 3 ]; }; then
    button="button"
else
    button="push button"
fi

# What Orca must say after each Calculate, and nothing else as a
# notification: the results of 14.2 MHz (Vertical), 3.5 MHz (Dipole) and
# 14.2 MHz with close (C) and wide (W) spacing (Beam); the range error of
# 500 MHz and the spacing error of x; the Entry Error box of abc.
vertical_result="notification Vertical Antenna Design, frequency 14.2 MHZ. Radiator length, 16 feet 5 inches. Radial length, 13 feet 1 inch."
dipole_result="notification Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches."
range_error="notification Only Enter 1.8 to 450 MHZ. Click Dipole Again."
beam_elements="Reflector length, 35 feet 2 inches. Driven length, 33 feet 5 inches. Director length, 32 feet 0 inches."
beam_close="notification Beam Antenna Design, frequency 14.2 MHZ. $beam_elements Reflector to driven spacing, 10 feet 6 inches. Driven to director spacing, 10 feet 6 inches."
beam_wide="notification Beam Antenna Design, frequency 14.2 MHZ. $beam_elements Reflector to driven spacing, 15 feet 1 inch. Driven to director spacing, 12 feet 6 inches."
spacing_error="notification Please Enter Only C, c, W or w. Click Beam Again."
entry_error=("alert Entry Error" "Please Only Enter Numbers. Select Antenna Design Again." "OK $button")
