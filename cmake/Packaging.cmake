# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# builds from it. The Windows program installs into one folder of its own
# (cmake/WindowsBundle.cmake, packed by the NSIS installer).
if(WIN32)
    return()
endif()

install(TARGETS gpa-calculator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The print module, in the folder the program looks in (GPA_PRINT_MODULE_DIR
# from its own folder).
install(TARGETS gpa-calculator-print LIBRARY DESTINATION ${GPA_PRINT_MODULE_INSTALL_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/resources/gpa-calculator.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/gpa-calculator.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/gpa-calculator.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package's documents: its copyright, its changelog and a short
# manual page, the last two compressed as Debian wants them.
if(UNIX AND NOT APPLE)
    find_program(GPA_GZIP gzip REQUIRED)
    set(gpa_packaging ${CMAKE_SOURCE_DIR}/packaging)
    set(gpa_docs ${CMAKE_BINARY_DIR}/docs)
    add_custom_command(
        OUTPUT ${gpa_docs}/changelog.gz ${gpa_docs}/gpa-calculator.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gpa_docs}
        COMMAND ${GPA_GZIP} -9nc ${gpa_packaging}/changelog > ${gpa_docs}/changelog.gz
        COMMAND ${GPA_GZIP} -9nc ${gpa_packaging}/gpa-calculator.1 > ${gpa_docs}/gpa-calculator.1.gz
        DEPENDS ${gpa_packaging}/changelog ${gpa_packaging}/gpa-calculator.1
        VERBATIM)
    add_custom_target(gpa_docs ALL DEPENDS ${gpa_docs}/changelog.gz ${gpa_docs}/gpa-calculator.1.gz)
    install(FILES ${gpa_packaging}/copyright ${gpa_docs}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gpa-calculator)
    install(FILES ${gpa_docs}/gpa-calculator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# A Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gpa-calculator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "GPA calculator team <gpa-team@university.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic semester and cumulative GPA calculator")
set(CPACK_PACKAGE_DESCRIPTION [=[
An Arabic, right-to-left calculator for university students on a
five-point scale. It turns the marks of up to nine courses into grade
symbols, weights and points, gives the semester GPA, prints the table
(or saves it as a PDF file), and computes the cumulative GPA and the
points of earlier semesters. A reference window explains each of the
fifteen grade symbols.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the binary itself (dpkg-shlibdeps); what it only
# finds at run time (the packages of packaging/debian-packages.txt used for
# "depends") is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN GPA_DEBIAN_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_STRIP_FILES ON)
# The same modes whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
