# Kalinora on Windows: what lies beside kalinora.exe once installed (`cmake --install`, the one
# list for the deployed folder, the installer and a build on Windows itself), and, when
# cross-built on Linux, how the build's programs run under Wine.

# --- The program's folder, enough on a bare Windows --------------------------------------------
# Its subfolders lie under ".", the program's folder: "./platforms" is meant as "platforms",
# as CMake 3.31 and later read it.
if(POLICY CMP0177)
    cmake_policy(SET CMP0177 NEW)
endif()
# Qt, and the plugins this program loads: the platform, the style, and the image formats of its
# animation (GIF) and icons (ICO). Printing needs no plugin file: Qt's Windows printer support
# (its print engine and the system's print dialog) is built into Qt6PrintSupport.dll.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport>
        DESTINATION ${KALINORA_BIN_DIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION ${KALINORA_BIN_DIR}/platforms)
# Where Qt 6.8 (the Debian 13 build) differs from Qt 6.4, decided here once:
# - Windows' own look: Qt 6.8's style for Windows 10 and 11, Qt 6.4's for Vista and later.
# - The tests on the windows platform under Wine (windows-tests.cmake) read the fonts through
#   GDI, as Qt 6.4 does. Qt 6.8 reads them through DirectWrite, and Wine's DirectWrite knows
#   neither the prefix's Times New Roman nor its Arial (GDI's replacements), and measures Wine's
#   Tahoma by the typographic metrics it declares and Windows' Tahoma lacks, a fifth shorter
#   than Windows shows it; Wine's GDI measures it as Windows does.
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(KALINORA_STYLE_PLUGIN Qt6::QModernWindowsStylePlugin)
    set(KALINORA_WINDOWS_PLATFORM windows:fontengine=gdi)
else()
    set(KALINORA_STYLE_PLUGIN Qt6::QWindowsVistaStylePlugin)
    set(KALINORA_WINDOWS_PLATFORM windows)
endif()
install(FILES $<TARGET_FILE:${KALINORA_STYLE_PLUGIN}> DESTINATION ${KALINORA_BIN_DIR}/styles)
install(FILES $<TARGET_FILE:Qt6::QGifPlugin> $<TARGET_FILE:Qt6::QICOPlugin>
        DESTINATION ${KALINORA_BIN_DIR}/imageformats)
# Qt's own texts in Russian, where Qt looks when its DLLs lie beside the program.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm
        DESTINATION ${KALINORA_BIN_DIR}/translations)
# The licence goes with the program, named for Windows' text viewer.
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${KALINORA_BIN_DIR} RENAME COPYING.txt)

# The mutex the running program holds, which the installer and the uninstaller look for: in
# Windows' global namespace, so that they see every user's copy.
set(KALINORA_RUNNING_MUTEX "Global\\${KALINORA_APP_ID}")
string(REPLACE "\\" "\\\\" mutex_literal "${KALINORA_RUNNING_MUTEX}")
target_compile_definitions(kalinora_app PRIVATE "KALINORA_RUNNING_MUTEX=\"${mutex_literal}\"")

# The compiler's runtime. MinGW's DLLs lie in its library folders (Debian's cross compiler) or
# beside g++.exe (MinGW on Windows).
if(MINGW)
    get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    set(KALINORA_RUNTIME_DLLS)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}")
            set(found ${compiler_dir}/${dll})
        endif()
        get_filename_component(found ${found} REALPATH)
        if(NOT EXISTS ${found})
            message(FATAL_ERROR "MinGW's ${dll} not found (looked at ${found})")
        endif()
        list(APPEND KALINORA_RUNTIME_DLLS ${found})
    endforeach()
    install(FILES ${KALINORA_RUNTIME_DLLS} DESTINATION ${KALINORA_BIN_DIR})
elseif(MSVC)
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${KALINORA_BIN_DIR})
    include(InstallRequiredSystemLibraries)
endif()

# `cmake --build BUILD --target deploy`: the folder above, afresh and stripped, in BUILD/deploy.
set(KALINORA_DEPLOY_DIR ${CMAKE_BINARY_DIR}/deploy)
if(CMAKE_STRIP)
    set(strip_deployed COMMAND ${CMAKE_COMMAND} -DSTRIP=${CMAKE_STRIP}
        -DDIR=${KALINORA_DEPLOY_DIR} -P ${PROJECT_SOURCE_DIR}/windows/strip.cmake)
endif()
add_custom_target(deploy
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KALINORA_DEPLOY_DIR}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${KALINORA_DEPLOY_DIR}
    ${strip_deployed}
    DEPENDS kalinora
    COMMENT "Laying out the program's folder in ${KALINORA_DEPLOY_DIR}"
    VERBATIM)

# --- The installer (NSIS) ----------------------------------------------------------------------
find_program(KALINORA_MAKENSIS makensis)
if(KALINORA_MAKENSIS)
    set(KALINORA_INSTALLER
        ${CMAKE_BINARY_DIR}/kalinora-${PROJECT_VERSION}-win64.exe)
    # Its names and version come from here and from the package settings in CMakeLists.txt;
    # windows/installer.nsi is written for this build with them.
    set(KALINORA_DISPLAY_NAME "Калинора")
    # uninstall.exe runs the uninstaller proper, which lies beside it under this name, and
    # returns its status.
    set(KALINORA_UNINSTALLER uninstall-files.exe)
    configure_file(${PROJECT_SOURCE_DIR}/windows/installer.nsi
                   ${CMAKE_BINARY_DIR}/installer/kalinora.nsi @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/windows/uninstall.nsi
                   ${CMAKE_BINARY_DIR}/installer/uninstall.nsi @ONLY)
    add_custom_target(windows-installer
        COMMAND ${CMAKE_COMMAND} -DDEPLOY=${KALINORA_DEPLOY_DIR}
                -DOUT=${CMAKE_BINARY_DIR}/installer
                -P ${PROJECT_SOURCE_DIR}/windows/nsis-lists.cmake
        COMMAND ${KALINORA_MAKENSIS} -V2 -INPUTCHARSET UTF8
                ${CMAKE_BINARY_DIR}/installer/uninstall.nsi
        COMMAND ${KALINORA_MAKENSIS} -V2 -INPUTCHARSET UTF8
                ${CMAKE_BINARY_DIR}/installer/kalinora.nsi
        DEPENDS deploy
        COMMENT "Building ${KALINORA_INSTALLER}"
        VERBATIM)
endif()

# --- Running the build's programs under Wine ---------------------------------------------------
if(CMAKE_CROSSCOMPILING)
    find_program(KALINORA_WINE NAMES wine64 wine PATHS /usr/lib/wine)
    find_program(KALINORA_WINESERVER NAMES wineserver PATHS /usr/lib/wine)
endif()
if(CMAKE_CROSSCOMPILING AND KALINORA_WINE)
    # Windows finds the DLLs through WINEPATH: Qt's and MinGW's folders, as Windows paths.
    set(dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    foreach(dll ${KALINORA_RUNTIME_DLLS})
        get_filename_component(dir ${dll} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(KALINORA_WINEPATH)
    foreach(dir ${dirs})
        string(REPLACE "/" "\\" dir "Z:${dir}")
        list(APPEND KALINORA_WINEPATH ${dir})
    endforeach()
    string(JOIN ";" KALINORA_WINEPATH ${KALINORA_WINEPATH})
    set(KALINORA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    configure_file(${PROJECT_SOURCE_DIR}/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                   GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(KALINORA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KALINORA_WINE_RUN})
    set(KALINORA_QTEST_EMULATOR ${KALINORA_WINE_RUN} --qtest)
elseif(CMAKE_CROSSCOMPILING)
    message(STATUS "No Wine found: the Windows tests cannot be run here")
endif()
