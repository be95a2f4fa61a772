# Cross-built for Windows on Linux: the tests run under Wine. CTest starts
# every test program through cmake/wine-run.sh (configured into the build).
find_program(GPA_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(GPA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(GPA_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
get_target_property(gpa_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(GPA_QT_BIN_DIR "${gpa_qt_core}" DIRECTORY)
# Where the compiler's runtime DLLs are.
set(GPA_MINGW_DLL_DIRS)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE gpa_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(gpa_dll "${gpa_dll}" REALPATH)
    get_filename_component(gpa_dll_dir "${gpa_dll}" DIRECTORY)
    list(APPEND GPA_MINGW_DLL_DIRS "${gpa_dll_dir}")
endforeach()
list(REMOVE_DUPLICATES GPA_MINGW_DLL_DIRS)
list(JOIN GPA_MINGW_DLL_DIRS " " GPA_MINGW_DLL_DIRS)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
