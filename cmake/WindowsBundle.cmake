# The Windows program and everything it needs, installed into one folder the
# way Qt looks for it (`cmake --install` with a prefix; the NSIS installer
# packs that folder): the program, the Qt and MinGW runtime DLLs beside it,
# the platform plugin in its sub-folder, qt.conf, the fonts the windows name
# and Qt's Arabic translations. Windows printing is built into
# Qt6PrintSupport itself, and the Fusion style into Qt6Widgets.

# The icon Explorer and the taskbar show comes from the program's resources:
# every size Windows asks for, each drawn from the SVG at its own size.
find_program(GPA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GPA_IMAGEMAGICK_CONVERT convert REQUIRED)
set(gpa_icon ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.ico)
set(gpa_icon_svg ${CMAKE_SOURCE_DIR}/resources/gpa-calculator.svg)
set(gpa_icon_commands)
set(gpa_icon_sizes)
foreach(size 256 128 64 48 32 24 16)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png)
    list(APPEND gpa_icon_commands
         COMMAND ${GPA_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${gpa_icon_svg})
    list(APPEND gpa_icon_sizes ${png})
endforeach()
add_custom_command(OUTPUT ${gpa_icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    ${gpa_icon_commands}
    COMMAND ${GPA_IMAGEMAGICK_CONVERT} ${gpa_icon_sizes} ${gpa_icon}
    DEPENDS ${gpa_icon_svg}
    COMMENT "Windows icon from resources/gpa-calculator.svg"
    VERBATIM)

# The version Windows compares (file properties, the installer's upgrade
# check): MAJOR.MINOR.PATCH.0 where the two digits after the point are
# hundredths, as the program has always written its version: "2.07" is
# 2.7.0.0, a later "2.1" (2.10) is 2.10.0.0 and a later "2.15" 2.15.0.0.
set(gpa_hundredths "${PROJECT_VERSION_MINOR}")
string(LENGTH "${gpa_hundredths}" gpa_length)
if(gpa_length EQUAL 1)
    string(APPEND gpa_hundredths 0)
elseif(NOT gpa_length EQUAL 2)
    message(FATAL_ERROR "The version ${PROJECT_VERSION} needs one or two digits after the point")
endif()
math(EXPR gpa_version_major "${PROJECT_VERSION_MAJOR}")
math(EXPR gpa_version_minor "1${gpa_hundredths} - 100")
set(gpa_version_patch 0)
if(NOT "${PROJECT_VERSION_PATCH}" STREQUAL "")
    math(EXPR gpa_version_patch "${PROJECT_VERSION_PATCH}")
endif()
set(gpa_version_number "${gpa_version_major}.${gpa_version_minor}.${gpa_version_patch}.0")
# Who makes it, as the program's properties and Apps & features show it.
set(GPA_PUBLISHER "GPA calculator team")
set(GPA_COPYRIGHT "© 2026 GPA calculator team")
set(GPA_HELP_LINK "mailto:gpa-team@university.example")
# The program has no web page: Apps & features' support link is the
# team's address too.
set(GPA_ABOUT_LINK "${GPA_HELP_LINK}")
set(gpa_manifest ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.manifest)
configure_file(${CMAKE_SOURCE_DIR}/resources/gpa-calculator.manifest.in ${gpa_manifest} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/gpa-calculator.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc @ONLY)
target_sources(gpa-calculator PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/gpa-calculator.rc
                            PROPERTIES OBJECT_DEPENDS "${gpa_icon};${gpa_manifest}")
# The installer's version, name and publisher (scripts/windows.sh hands the
# file to makensis).
configure_file(${CMAKE_SOURCE_DIR}/resources/installer-info.nsh.in
               ${CMAKE_BINARY_DIR}/installer-info.nsh @ONLY)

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

# The upright regular and bold faces of the families the windows name, as
# this machine's fontconfig has them (condensed widths included): the same
# faces as on Linux. The windows use no slanted or light face.
find_program(GPA_FC_LIST fc-list REQUIRED)
set(gpa_font_files)
foreach(family IN LISTS GPA_FONT_FAMILIES)
    execute_process(COMMAND ${GPA_FC_LIST} "${family}:slant=0:weight=[80 210]" file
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

# The licences of everything the bundle carries, in licenses/ beside the
# program: the program's own; Qt's (LGPL-3.0, which builds on the GPL-3.0)
# with Debian's copyright file of the qt6-base source package it was built
# from (Qt's own parts and the libraries it bundles); the GCC runtime and
# winpthreads; Noto (OFL-1.1) and DejaVu. README.txt says which is which and
# where Qt's source is.
set(gpa_qt_stamp ${QT6_INSTALL_PREFIX}/.gpa-windows-qt)
if(NOT EXISTS ${gpa_qt_stamp})
    message(FATAL_ERROR "${QT6_INSTALL_PREFIX} is not a Qt built by scripts/windows-qt.sh")
endif()
file(READ ${gpa_qt_stamp} gpa_qt_stamp_text)
if(NOT gpa_qt_stamp_text MATCHES "^qt6-base ([^ \n]+)")
    message(FATAL_ERROR "No qt6-base version in ${gpa_qt_stamp}")
endif()
set(GPA_QT_SOURCE_VERSION ${CMAKE_MATCH_1})
# Qt's configure options, one a line, for whoever builds Qt again to
# replace its DLLs.
string(REGEX REPLACE "^qt6-base [^ \n]+ " "" GPA_QT_OPTIONS "${gpa_qt_stamp_text}")
string(STRIP "${GPA_QT_OPTIONS}" GPA_QT_OPTIONS)
string(REGEX REPLACE " -ffile-prefix-map=[^ ]*" "" GPA_QT_OPTIONS "${GPA_QT_OPTIONS}")
string(REPLACE " -" "\n        -" GPA_QT_OPTIONS "${GPA_QT_OPTIONS}")
string(PREPEND GPA_QT_OPTIONS "        ")
set(gpa_licences ${CMAKE_CURRENT_BINARY_DIR}/licenses)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows-licenses.txt.in
               ${gpa_licences}/README.txt @ONLY)
# The program's own licence, as the installer shows it: the copyright and
# licence of packaging/copyright (the Debian package's) as plain ASCII
# text, which the installer's licence page reads without a byte order mark.
file(READ ${CMAKE_SOURCE_DIR}/packaging/copyright gpa_copyright)
if(NOT gpa_copyright MATCHES "\nCopyright: ([^\n]*)\nLicense: [^\n]*\n(( [^\n]*\n?)+)")
    message(FATAL_ERROR "No copyright and licence in packaging/copyright")
endif()
set(gpa_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) \\.?" "\\1" gpa_terms "${CMAKE_MATCH_2}")
file(WRITE ${gpa_licences}/gpa-calculator.txt
     "GPA Calculator ${PROJECT_VERSION}\n\nCopyright ${gpa_holder}\n\n${gpa_terms}")
# The installer's licence page: the program's licence and a summary of each
# component's, whose full texts are installed beside this one.
string(REGEX REPLACE "\n$" "" gpa_terms "${gpa_terms}")
string(REPLACE "\n" "\n    " GPA_PROGRAM_TERMS "    ${gpa_terms}")
string(REPLACE "\n    \n" "\n\n" GPA_PROGRAM_TERMS "${GPA_PROGRAM_TERMS}")
set(GPA_PROGRAM_HOLDER "${gpa_holder}")
configure_file(${CMAKE_SOURCE_DIR}/resources/windows-licence-page.txt.in
               ${gpa_licences}/installer-licence.txt @ONLY)
set(gpa_licence_sources
    qt-LGPL-3.0.txt /usr/share/common-licenses/LGPL-3
    GPL-3.0.txt /usr/share/common-licenses/GPL-3
    qt6-base-copyright.txt /usr/share/doc/libqt6core6/copyright
    gcc-runtime-copyright.txt /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
    mingw-w64-winpthreads-copyright.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright
    noto-sans-arabic-ui-copyright.txt /usr/share/doc/fonts-noto-ui-core/copyright
    dejavu-sans-copyright.txt /usr/share/doc/fonts-dejavu-core/copyright)
set(gpa_licence_files ${gpa_licences}/README.txt ${gpa_licences}/gpa-calculator.txt
                      ${gpa_licences}/installer-licence.txt)
while(gpa_licence_sources)
    list(POP_FRONT gpa_licence_sources gpa_name gpa_source)
    if(NOT EXISTS ${gpa_source})
        message(FATAL_ERROR "The licence ${gpa_source} was not found")
    endif()
    configure_file(${gpa_source} ${gpa_licences}/${gpa_name} COPYONLY)
    list(APPEND gpa_licence_files ${gpa_licences}/${gpa_name})
endwhile()
# Windows' line endings: Notepad before Windows 10 1809 shows a file with
# bare line feeds as one line.
foreach(gpa_file IN LISTS gpa_licence_files)
    file(READ ${gpa_file} gpa_text)
    string(REPLACE "\r\n" "\n" gpa_text "${gpa_text}")
    string(REPLACE "\n" "\r\n" gpa_text "${gpa_text}")
    file(WRITE ${gpa_file} "${gpa_text}")
endforeach()
install(FILES ${gpa_licence_files} DESTINATION licenses)
