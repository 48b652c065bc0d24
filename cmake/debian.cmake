# What a Debian package asks of the build: Debian's hardening flags, no trace of the folders
# it was built in, files compressed as Debian's own tools compress them, and the release's date
# as its changelog gives it.

# Fortified functions, the stack protector, RELRO and BIND_NOW, as dpkg-buildflags gives them
# with all hardening on; the build type still decides optimisation and debug information.
# Not for Debug builds (fortification needs optimisation) nor the sanitizers: only a hardened
# build makes a .deb to ship (KALINORA_HARDENED).
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(KALINORA_HARDENED OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND DPKG_BUILDFLAGS AND NOT KALINORA_SANITIZE
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(O.*|g|ffile-prefix-map=.*)$")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
    set(KALINORA_HARDENED ON)
endif()

# Sources and generated files are named relative to their folders in the debug information
# and in __FILE__, so that two clones in different folders build the same program.
if(NOT MSVC)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

# Installs SOURCE (in the source folder, or a generated file by its full path) into DESTINATION
# as NAME, compressed by gzip -9n (no name, no time stamp).
function(kalinora_gzip source name destination)
    set(output ${CMAKE_BINARY_DIR}/${name})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${output}
        DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(${target} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${destination})
endfunction()

# Sets VARIABLE to the date of the last entry of the Debian changelog CHANGELOG, as YYYY-MM-DD:
# the release's date, which the manual page and the metainfo carry with the version. Read again
# whenever the changelog changes.
function(kalinora_changelog_date changelog variable)
    cmake_path(ABSOLUTE_PATH changelog BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
    # The entry's last line: " -- Name <address>  Tue, 15 Dec 2026 12:00:00 +0000".
    file(STRINGS ${changelog} trailers ENCODING UTF-8
         REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9] ")
    if(NOT trailers)
        message(FATAL_ERROR "${changelog}: no entry ends with a dated line")
    endif()
    list(GET trailers 0 trailer)
    string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " date "${trailer}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month LESS 0)
        message(FATAL_ERROR "${changelog}: no month ${CMAKE_MATCH_2} in: ${trailer}")
    endif()
    math(EXPR month "${month} + 1")
    set(day ${CMAKE_MATCH_1})
    foreach(part month day)
        string(LENGTH "${${part}}" length)
        if(length EQUAL 1)
            set(${part} 0${${part}})
        endif()
    endforeach()
    set(${variable} ${CMAKE_MATCH_3}-${month}-${day} PARENT_SCOPE)
endfunction()

# Sets VARIABLE to the Qt ABI a package built here takes, as the Debian package of the Qt Core
# library built against provides it: "qt6-base-abi (= 6.4.2)" on Debian 12, "qt6-base-private-abi
# (= 6.8.2)" on Debian 13. Empty where no Debian package holds that library.
function(kalinora_qt_abi variable)
    set(${variable} "" PARENT_SCOPE)
    get_target_property(core Qt6::Core LOCATION)
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY OR NOT core)
        return()
    endif()
    file(REAL_PATH ${core} core)
    execute_process(COMMAND ${DPKG_QUERY} -S ${core} OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        return()
    endif()
    string(REGEX REPLACE ":[^:]*$" "" owner "${owner}")
    execute_process(COMMAND ${DPKG_QUERY} -W -f=\${Provides} ${owner} OUTPUT_VARIABLE provides)
    if(provides MATCHES "(qt6-base(-private)?-abi \\(= [^)]+\\))")
        set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    endif()
endfunction()
