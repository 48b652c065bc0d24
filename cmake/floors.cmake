# The floors hold however an include is spelled. Each floor's sources are read as it is built:
# a quoted include names its file alone, or a path within the floor's own folder, never one that
# climbs out of it ("../common/identity.h"); a Qt header named with its module's folder
# (<QtWidgets/QWidget>) belongs to a Qt module the floor may use. A floor of Qt Core alone is
# also linked whole, every object of it, against Qt Core alone, so that nothing in it reaches
# further, whichever of its files a program uses.
#
#   kalinora_floor(target QT Core Gui...)   the Qt modules the floor may name
#   kalinora_floor(target QT Core ALONE)    ...and it is linked whole against Qt Core alone

if(CMAKE_SCRIPT_MODE_FILE)
    # cmake -DFILES=a;b -DQT=Core;Gui -DSTAMP=file -P floors.cmake
    cmake_minimum_required(VERSION 3.25)
    set(refused "")
    foreach(file IN LISTS FILES)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"([^\"]*)\"")
                if(CMAKE_MATCH_1 MATCHES "(^|/)\\.\\.(/|$)" OR IS_ABSOLUTE "${CMAKE_MATCH_1}")
                    list(APPEND refused "${file}: ${line}: climbs out of its floor")
                endif()
            elseif(line MATCHES "<Qt([A-Za-z]+)/")
                if(NOT CMAKE_MATCH_1 IN_LIST QT)
                    list(APPEND refused "${file}: ${line}: Qt${CMAKE_MATCH_1} is not this floor's")
                endif()
            endif()
        endforeach()
    endforeach()
    if(refused)
        list(JOIN refused "\n" refused)
        message(FATAL_ERROR "Includes that break the floors:\n${refused}")
    endif()
    file(TOUCH "${STAMP}")
    return()
endif()

function(kalinora_floor target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ALONE" "" "QT")
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(files "")
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.(cpp|h)$")
            get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${dir}")
            list(APPEND files "${source}")
        endif()
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.floor)
    list(JOIN files "$<SEMICOLON>" file_list)
    list(JOIN arg_QT "$<SEMICOLON>" qt_list)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DFILES=${file_list}" "-DQT=${qt_list}" "-DSTAMP=${stamp}"
                -P ${CMAKE_SOURCE_DIR}/cmake/floors.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/floors.cmake
        COMMENT "Checking the includes of ${target}" VERBATIM)
    add_custom_target(${target}_floor DEPENDS ${stamp})
    add_dependencies(${target} ${target}_floor)
    if(arg_ALONE)
        add_executable(${target}_alone ${CMAKE_SOURCE_DIR}/cmake/floor_alone.cpp)
        target_link_libraries(${target}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
        # The floor's own links come with it: they must be Qt Core alone.
        get_target_property(links ${target} LINK_LIBRARIES)
        if(NOT links STREQUAL "Qt6::Core")
            message(FATAL_ERROR "${target} links ${links}, not Qt Core alone")
        endif()
    endif()
endfunction()
