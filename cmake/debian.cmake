# What a Debian package asks of the build: Debian's hardening flags, no trace of the folders
# it was built in, and files compressed as Debian's own tools compress them.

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

# Installs SOURCE into DESTINATION as NAME, compressed by gzip -9n (no name, no time stamp).
function(kalinora_gzip source name destination)
    set(output ${CMAKE_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/${source} ${output}
        DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(${target} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${destination})
endfunction()
