# Writes the manual page tankbattle.6 from the game's own --help, so the page never drifts from the
# options the game takes. Run as: cmake -DGAME=<exe> -DVERSION=<v> -DDATE=<yyyy-mm-dd> -DOUT=<file> -P ManPage.cmake
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE result
                ENCODING UTF-8)
if(NOT result EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "manual page: '${GAME} --help' failed (${result})")
endif()

# roff reads a leading dot or quote as a request and a backslash as an escape; hyphens in options are
# written \- so they can be searched and copied as the ASCII hyphen they are.
function(roff_text text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage:")
    continue()
  endif()
  if(line MATCHES "^  (--[^ ].*[^ ])   +(.*)$")
    # "  --option ARG    what it does": a tagged paragraph, the option in bold.
    roff_text("${CMAKE_MATCH_1}" tag)
    roff_text("${CMAKE_MATCH_2}" body)
    string(APPEND options ".TP\n.B ${tag}\n${body}\n")
  elseif(line MATCHES "^ +(.*[^ ])$")
    # A continuation line of the paragraph above.
    roff_text("${CMAKE_MATCH_1}" body)
    string(APPEND options "${body}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "manual page: no options found in the --help text of ${GAME}")
endif()

file(WRITE ${OUT} ".TH TANKBATTLE 6 \"${DATE}\" \"tankbattle ${VERSION}\" \"Games\"
.SH NAME
tankbattle \\- defend the star base against waves of enemy tanks
.SH SYNOPSIS
.B tankbattle
[\\fIoptions\\fR]
.SH DESCRIPTION
A 2D tank battle game: your tank and a computer helper defend a star base against waves of enemy
tanks on a square grid, across a campaign of 14 lands of 10 areas, with a coin shop and options, in
English, traditional Chinese and simplified Chinese. It plays with the keyboard, the mouse, a touch
screen or a game controller. Without options it opens its title in a window.
.SH OPTIONS
${options}.SH KEYS
In a battle the arrows move, Space fires, 1\\(en6 use the stock, C takes a picture and Esc pauses.
F11 or Alt+Enter toggles full screen.
.SH FILES
.TP
.I $XDG_DATA_HOME/tankbattle
settings and progress (by default
.IR ~/.local/share/tankbattle );
.B \\-\\-data
chooses another folder.
.TP
.I /usr/share/tankbattle/assets
the game's maps, pictures, sounds and configuration.
")
