# The Windows program and everything it needs, installed into one folder the
# way Qt looks for it (`cmake --install` with a prefix; the NSIS installer
# packs that folder): the program, the Qt and MinGW runtime DLLs beside it,
# the platform plugin in its sub-folder, qt.conf, the fonts the windows name
# and Qt's Arabic translations. Windows printing is built into
# Qt6PrintSupport itself, and the Fusion style into Qt6Widgets.

# The icon Explorer and the taskbar show comes from the program's resources.
find_program(GPA_IMAGEMAGICK_CONVERT convert REQUIRED)
set(gpa_icon ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.ico)
add_custom_command(OUTPUT ${gpa_icon}
    COMMAND ${GPA_IMAGEMAGICK_CONVERT} ${CMAKE_SOURCE_DIR}/resources/icon.png
            -define icon:auto-resize=64,48,32,16 ${gpa_icon}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/icon.png
    COMMENT "Windows icon from resources/icon.png")
# Version numbers without leading zeros, which the resource compiler would
# read as octal.
string(REGEX REPLACE "^0+([0-9])" "\\1" gpa_version_major "${PROJECT_VERSION_MAJOR}")
string(REGEX REPLACE "^0+([0-9])" "\\1" gpa_version_minor "${PROJECT_VERSION_MINOR}")
configure_file(${CMAKE_SOURCE_DIR}/resources/gpa-calculator.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc @ONLY)
target_sources(gpa-calculator PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc
                            PROPERTIES OBJECT_DEPENDS ${gpa_icon})

install(TARGETS gpa-calculator RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/resources/qt.conf DESTINATION .)

foreach(module Core Gui Widgets PrintSupport)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

# The compiler's own runtime: C++ library, unwinder, threads.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE gpa_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${gpa_dll}" OR NOT EXISTS "${gpa_dll}")
        message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
    endif()
    install(FILES ${gpa_dll} DESTINATION .)
endforeach()

# Every face of the families the windows name, as this machine's fontconfig
# has them (regular, bold, condensed ...): the same faces as on Linux.
find_program(GPA_FC_LIST fc-list REQUIRED)
set(gpa_font_files)
foreach(family IN LISTS GPA_FONT_FAMILIES)
    execute_process(COMMAND ${GPA_FC_LIST} ${family} file
                    OUTPUT_VARIABLE gpa_listed OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE ": *\n" ";" gpa_listed "${gpa_listed}\n")
    string(REGEX REPLACE ": *$" "" gpa_listed "${gpa_listed}")
    set(gpa_family_files)
    foreach(file IN LISTS gpa_listed)
        if(file MATCHES "\\.(ttf|otf)$")
            list(APPEND gpa_family_files ${file})
        endif()
    endforeach()
    if(NOT gpa_family_files)
        message(FATAL_ERROR "No font file of \"${family}\" on this machine (fc-list \"${family}\")")
    endif()
    list(APPEND gpa_font_files ${gpa_family_files})
endforeach()
list(REMOVE_DUPLICATES gpa_font_files)
list(SORT gpa_font_files)
install(FILES ${gpa_font_files} DESTINATION fonts)
# The tests under Wine draw with the same faces (the offscreen platform
# reads a font folder).
file(COPY ${gpa_font_files} DESTINATION ${CMAKE_BINARY_DIR}/fonts)

# Qt's standard buttons and dialogs in Arabic; qt.conf points Qt here.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ar.qm
        DESTINATION translations)
