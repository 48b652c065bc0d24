# The Windows build's own tests, run under Wine when cross-built (`make test-windows`): the
# deployed folder is complete, the window suites' texts stay whole on the real windows platform,
# and the installer installs, runs and uninstalls cleanly.
if(NOT KALINORA_WINE_RUN)
    return()
endif()

find_program(KALINORA_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump
             objdump)
add_test(NAME windows_deploy_imports
         COMMAND sh ${PROJECT_SOURCE_DIR}/windows/check-imports.sh ${KALINORA_OBJDUMP}
                 ${KALINORA_DEPLOY_DIR})

# The suite runs on Qt's offscreen platform with Linux's fonts, as on Linux; the texts are
# checked once more on the windows platform itself, in Windows' fonts (Tahoma...) through GDI,
# as the program shows them.
foreach(factor 1 1.5 2)
    add_test(NAME tst_wholetext_windows_x${factor} COMMAND tst_wholetext)
    set_tests_properties(tst_wholetext_windows_x${factor} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=windows;QT_SCALE_FACTOR=${factor}"
        # They move the one X pointer to reach the main window's hints: one at a time.
        RESOURCE_LOCK x_pointer)
endforeach()

if(KALINORA_INSTALLER)
    add_test(NAME windows_installer
             COMMAND ${PROJECT_SOURCE_DIR}/windows/installer-test.sh ${KALINORA_WINE_RUN}
                     ${KALINORA_WINEPREFIX} ${KALINORA_INSTALLER} ${PROJECT_VERSION})
    # It types into the program's windows: nothing else may take the keyboard meanwhile.
    set_tests_properties(windows_installer PROPERTIES RUN_SERIAL ON)
endif()
