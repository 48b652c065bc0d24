# The Windows build's own tests, run under Wine when cross-built (`make test-windows`): the
# deployed folder is complete, the window suites' texts stay whole on the real windows platform,
# and the installer installs, runs and uninstalls cleanly.
if(NOT KALINORA_WINE_RUN)
    return()
endif()

find_program(KALINORA_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump
             objdump)
kalinora_add_test(windows NAME windows_deploy_imports
    COMMAND sh ${PROJECT_SOURCE_DIR}/windows/check-imports.sh ${KALINORA_OBJDUMP}
            ${KALINORA_DEPLOY_DIR})

# The suite runs on Qt's offscreen platform with Linux's fonts, as on Linux; the texts are
# checked once more on the windows platform itself, in Windows' fonts (Tahoma...) through GDI,
# as the program shows them.
foreach(factor 1 1.5 2)
    kalinora_add_test(windows NAME tst_wholetext_windows_x${factor} COMMAND tst_wholetext)
    set_tests_properties(tst_wholetext_windows_x${factor} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=${KALINORA_WINDOWS_PLATFORM};QT_SCALE_FACTOR=${factor}"
        # They move the one X pointer to reach the main window's hints: one at a time.
        RESOURCE_LOCK x_pointer)
endforeach()

# Ctrl+P and Ctrl+S on the windows platform open Windows' own dialogs (its print dialog, its
# file dialog), which give the window back unchanged when cancelled, and print nothing. Windows'
# print dialog opens only with a printer: Wine lists the private CUPS queue of autotests/cups.sh.
kalinora_add_test(windows NAME tst_keepresult_windows
    COMMAND ${PROJECT_SOURCE_DIR}/windows/print-test.sh cancelled
            ${CMAKE_CURRENT_BINARY_DIR}/printed-windows ${KALINORA_WINE_RUN}
            $<TARGET_FILE:tst_keepresult>)
# The pages saved under Wine, read back on the host with the tools that tst_pages runs on Linux
# (which no Windows program runs, so tst_pages itself is left out), as the offscreen suites draw
# them, in Linux's fonts. (On the windows platform Qt's PDF writer tells fonts apart by the full
# name GDI gives them, which under Wine is the font's unique name, alike in Liberation Sans'
# regular and bold, which stand for Arial: it embeds one face for both, as Windows' Arial does not
# make it.)
kalinora_add_test(windows NAME windows_pages
    COMMAND ${PROJECT_SOURCE_DIR}/windows/print-test.sh saved
            ${CMAKE_CURRENT_BINARY_DIR}/pages ${KALINORA_WINE_RUN} $<TARGET_FILE:tst_pages>)
set_tests_properties(windows_pages PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# A page printed through Windows' print dialog, accepted, and its print engine (GDI), which Wine
# hands to the queue as PostScript, read back from the queue's PDF.
kalinora_add_test(windows NAME windows_printed
    COMMAND ${PROJECT_SOURCE_DIR}/windows/print-test.sh printed
            ${CMAKE_CURRENT_BINARY_DIR}/printed-page ${KALINORA_WINE_RUN}
            $<TARGET_FILE:tst_pages>)
# Their windows take the focus of the one X display, with the others there.
set_tests_properties(tst_keepresult_windows windows_printed PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${KALINORA_WINDOWS_PLATFORM}"
    RESOURCE_LOCK x_pointer)

if(KALINORA_INSTALLER)
    kalinora_add_test(windows NAME windows_installer
        COMMAND ${PROJECT_SOURCE_DIR}/windows/installer-test.sh ${KALINORA_WINE_RUN}
                ${KALINORA_WINEPREFIX} ${KALINORA_INSTALLER} ${PROJECT_VERSION})
    # It types into the program's windows: nothing else may take the keyboard meanwhile.
    set_tests_properties(windows_installer PROPERTIES RUN_SERIAL ON)
endif()
