# Which part of the program may include which: designs/ knows no front end,
# neither front end (window/, terminal/) includes the other, the program's
# start (start/) includes the terminal but not the window, which is a program
# of its own, both may include Qt's options (qtoptions/), and the parts that
# are plain C++ include no Qt header. Another part's header is named
# by its path from the top of the tree, as "designs/calculate.h"; a bare name
# is a header of the file's own folder.
# Run by CTest:
#   cmake -DSOURCE_DIR=<top of the tree> -P layering.cmake

cmake_minimum_required(VERSION 3.25)

set(parts designs pictures terminal window start qtoptions)
set(allowed_designs designs)
set(allowed_pictures pictures)
set(allowed_terminal terminal designs)
set(allowed_window window designs pictures qtoptions)
set(allowed_start start terminal qtoptions)
set(allowed_qtoptions qtoptions)
# The window's commands are built without Qt, like designs/ and terminal/.
set(plain designs pictures terminal start qtoptions
    window/calculatecommand window/controls window/layout)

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
