# The one test of a build folder configured with BUILD_TESTING=OFF.
message(FATAL_ERROR "This build folder was configured without its tests (BUILD_TESTING=OFF): "
                    "configure it with -DBUILD_TESTING=ON, build, then run ctest.")
