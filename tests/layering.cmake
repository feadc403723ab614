# Which part of the program may include which: designs/ knows no front end,
# neither front end (window/, terminal/) includes the other, the program's
# start (start/) includes the terminal but not the window, which is a program
# of its own, both may include Qt's options (qtoptions/), the page (web/)
# takes the designs, the pictures and the window's plain commands and table,
# and the parts that are plain C++ include no Qt header, nor a header of the
# window's Qt side. Another part's header is named
# by its path from the top of the tree, as "designs/calculate.h"; a bare name
# is a header of the file's own folder.
# Run by CTest:
#   cmake -DSOURCE_DIR=<top of the tree> -P layering.cmake

cmake_minimum_required(VERSION 3.25)

set(parts designs pictures terminal window start qtoptions web)
set(allowed_designs designs)
set(allowed_pictures pictures)
set(allowed_terminal terminal designs)
set(allowed_window window designs pictures qtoptions)
set(allowed_start start terminal qtoptions)
set(allowed_qtoptions qtoptions)
set(allowed_web web designs pictures window)
# The window's commands are built without Qt, like designs/ and terminal/.
set(plain designs pictures terminal start qtoptions web
    window/calculatecommand window/controls window/layout window/spoken)

set(faults "")
foreach(part IN LISTS parts)
    file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${part}/*.h ${SOURCE_DIR}/${part}/*.cpp)
    foreach(source IN LISTS sources)
        set(is_plain FALSE)
        foreach(prefix IN LISTS plain)
            if(source MATCHES "^${prefix}[/.]")
                set(is_plain TRUE)
            endif()
        endforeach()
        file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"([^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                if(header MATCHES "\\.\\.")
                    list(APPEND faults "${source}: ${header} is outside its part")
                elseif(header MATCHES "^([^/]+)/")
                    # Another part's header, named by its folder.
                    set(other ${CMAKE_MATCH_1})
                    if(other STREQUAL part)
                        list(APPEND faults "${source} names its own folder's ${header}: a bare name will do")
                    elseif(other IN_LIST parts AND NOT other IN_LIST allowed_${part})
                        list(APPEND faults "${source} includes ${header}")
                    elseif(is_plain AND other STREQUAL "window")
                        # Of the window, a plain part takes only what is plain.
                        set(plain_header FALSE)
                        foreach(prefix IN LISTS plain)
                            if(header MATCHES "^${prefix}[/.]")
                                set(plain_header TRUE)
                            endif()
                        endforeach()
                        if(NOT plain_header)
                            list(APPEND faults "${source}: plain C++, yet includes the window's ${header}")
                        endif()
                    endif()
                elseif(NOT EXISTS ${SOURCE_DIR}/${part}/${header})
                    # A bare name is a header of the file's own folder (or
                    # one that the build generates there).
                    foreach(other IN LISTS parts)
                        if(EXISTS ${SOURCE_DIR}/${other}/${header})
                            list(APPEND faults "${source}: ${header} without its folder, ${other}/")
                        endif()
                    endforeach()
                endif()
            elseif(is_plain AND line MATCHES "<(Q|qpa/)")
                list(APPEND faults "${source}: plain C++, yet ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the layering does not hold:\n  ${text}")
endif()
